// O que o diálogo de importação mostra a partir das respostas nativas: contagens, rótulos e as
// escolhas oferecidas. Nenhuma regra sobre os dados: quem diz nova ou repetida é o lado nativo.
import { mostrarData, referencia, somarMeses } from '../../formato/datas';
import type { Extrato, LinhaPrevia } from '../../ponte/tipos';

export const FILTRO_EXTRATO = [{ name: 'Extrato (OFX ou CSV)', extensions: ['ofx', 'qfx', 'csv'] }];

const contar = (n: number, um: string, varios: string) => `${n} ${n === 1 ? um : varios}`;

// Uma parcela só vira compra parcelada num cartão, e só numa saída.
export const compraParcelada = (l: LinhaPrevia, cartao: boolean) => cartao && l.parcela != null && l.valor < 0;

// "23 novos, 4 já lançados, 2 compras parceladas reconhecidas"
export function resumoPrevia(linhas: readonly LinhaPrevia[], cartao: boolean): string {
  const novas = linhas.filter((l) => l.situacao === 'nova').length;
  const parceladas = linhas.filter((l) => compraParcelada(l, cartao)).length;
  const partes = [contar(novas, 'novo', 'novos'), contar(linhas.length - novas, 'já lançado', 'já lançados')];
  if (parceladas > 0) partes.push(contar(parceladas, 'compra parcelada reconhecida', 'compras parceladas reconhecidas'));
  return partes.join(', ');
}

export const textoImportados = (n: number) => `${contar(n, 'lançamento importado', 'lançamentos importados')}.`;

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
