// O que o diálogo de importação mostra a partir das respostas nativas: contagens, rótulos e as
// escolhas oferecidas. Nenhuma regra sobre os dados: quem diz nova ou repetida é o lado nativo.
import { mostrarData, referencia, somarMeses } from '../../formato/datas';
import { formatarDinheiro } from '../../formato/dinheiro';
import type { Conta, Extrato, LeituraExtrato, LinhaAImportar, LinhaPrevia, ResultadoImportacao } from '../../ponte/tipos';

export const FILTRO_EXTRATO = [{ name: 'Extrato (OFX ou CSV)', extensions: ['ofx', 'qfx', 'csv'] }];

const contar = (n: number, um: string, varios: string) => `${n} ${n === 1 ? um : varios}`;

// Uma parcela só vira compra parcelada num cartão, e só numa saída.
export const compraParcelada = (l: LinhaPrevia, cartao: boolean) => cartao && l.parcela != null && l.valor < 0;

// "23 novos, 4 já lançados, 2 compras parceladas reconhecidas, 1 pagamento da fatura anterior"
export function resumoPrevia(linhas: readonly LinhaPrevia[], cartao: boolean): string {
  const novas = linhas.filter((l) => l.situacao === 'nova').length;
  const pagamentos = linhas.filter((l) => l.situacao === 'pagamento').length;
  const parceladas = linhas.filter((l) => compraParcelada(l, cartao)).length;
  const partes = [contar(novas, 'novo', 'novos'), contar(linhas.length - novas - pagamentos, 'já lançado', 'já lançados')];
  if (parceladas > 0) partes.push(contar(parceladas, 'compra parcelada reconhecida', 'compras parceladas reconhecidas'));
  if (pagamentos > 0) partes.push(contar(pagamentos, 'pagamento da fatura anterior', 'pagamentos da fatura anterior'));
  return partes.join(', ');
}

// "3/12 R$ 9,90 — lança 10 parcelas futuras": o que a linha de uma parcela acrescenta.
export function textoParcela(l: LinhaPrevia): string {
  const base = `${l.parcela!.numero}/${l.parcela!.total} ${formatarDinheiro(Math.abs(l.valor))}`;
  if (l.situacao !== 'nova') return base;
  return `${base} — lança ${contar(l.lancamentos, 'parcela', 'parcelas futuras')}`;
}

export const textoSituacao = (l: LinhaPrevia) =>
  l.situacao === 'nova' ? 'Nova' : l.situacao === 'pagamento' ? 'Paga a fatura anterior' : 'Já lançada';

// "3 lançamentos importados e 7 parcelas futuras lançadas."
export function textoImportados(r: ResultadoImportacao): string {
  const partes = [contar(r.criados, 'lançamento importado', 'lançamentos importados')];
  if (r.parcelas_futuras > 0) partes.push(contar(r.parcelas_futuras, 'parcela futura lançada', 'parcelas futuras lançadas'));
  const texto = `${partes.join(' e ')}.`;
  if (r.ignorados === 0) return texto;
  return `${texto} ${contar(r.ignorados, 'pagamento da fatura anterior ficou', 'pagamentos da fatura anterior ficaram')} de fora.`;
}

// "Cartão 4111 · 12 linhas · 01/03/2026 a 31/03/2026", para escolher entre os extratos de um arquivo.
export function rotuloExtrato(e: Extrato): string {
  const periodo = e.inicio && e.fim ? ` · ${mostrarData(e.inicio)} a ${mostrarData(e.fim)}` : '';
  return `${e.tipo === 'cartao' ? 'Cartão' : 'Conta'} ${e.conta_externa || 'sem número'} · ${contar(e.linhas.length, 'linha', 'linhas')}${periodo}`;
}

// As faturas oferecidas: três meses antes e três depois da proposta.
export function faturasEmVolta(proposta: string): string[] {
  const [ano, mes] = proposta.split('-').map(Number) as [number, number];
  return [-3, -2, -1, 0, 1, 2, 3].map((d) => referencia(somarMeses({ ano, mes }, d)));
}

// Num OFX, só as contas do tipo do extrato; numa planilha, qualquer uma.
export const contasDoExtrato = (contas: readonly Conta[], l: LeituraExtrato | undefined, e: Extrato | undefined) =>
  contas.filter((c) => c.ativa && (l?.formato !== 'ofx' || (c.tipo === 'cartao') === (e?.tipo === 'cartao')));

// As marcadas e as que não são novas: a confirmação liga cada já lançada ao lançamento digitado à
// mão que ela é, e grava o pagamento da fatura anterior quando a pessoa diz de onde saiu.
export const linhasParaConfirmar = (linhas: readonly (LinhaPrevia & { marcada: boolean })[]): LinhaAImportar[] =>
  linhas
    .filter((l) => l.marcada || l.situacao !== 'nova')
    .map(({ data, descricao, valor, id_externo, parcela, categoria_id }) => ({ data, descricao, valor, id_externo, parcela, categoria_id }));
