// Regras puras dos lançamentos na tela: rótulo, valor com sinal, totais, dica de parcelas,
// modelo de duplicata e a planilha do mês. Servem à tela de lançamentos, ao Início e aos cartões.
import type { Celula } from '../../formato/csv';
import { mostrarData, referencia, type Mes } from '../../formato/datas';
import { centavosParaTexto, formatarDinheiro } from '../../formato/dinheiro';
import type { Lancamento, ModeloLancamento } from '../../ponte/tipos';

type Rotulavel = Pick<Lancamento, 'descricao' | 'tipo' | 'categoria_nome' | 'parcela_num' | 'parcela_total'>;

// "Mercado (2/10)"; sem descrição, "Transferência", a categoria ou "—".
export function rotuloLancamento(l: Rotulavel): string {
  const base = l.descricao !== '' ? l.descricao : l.tipo === 'transferencia' ? 'Transferência' : (l.categoria_nome ?? '—');
  return l.parcela_total > 1 ? `${base} (${l.parcela_num}/${l.parcela_total})` : base;
}

type ComSinal = Pick<Lancamento, 'tipo' | 'valor' | 'conta_destino_id'>;

// Visto de uma conta: a transferência entra no destino e sai da origem; sem conta, vale 0.
export function valorComSinal(l: ComSinal, conta?: number | null): number {
  if (l.tipo === 'entrada') return l.valor;
  if (l.tipo === 'saida') return -l.valor;
  if (conta === undefined || conta === null) return 0;
  return l.conta_destino_id === conta ? l.valor : -l.valor;
}

export interface TotaisLista {
  entradas: number;
  saidas: number;
  resultado: number;
}

export function totaisLista(lista: readonly ComSinal[], conta?: number | null): TotaisLista {
  let entradas = 0;
  let saidas = 0;
  for (const l of lista) {
    const v = valorComSinal(l, conta);
    if (v > 0) entradas += v;
    else saidas -= v;
  }
  return { entradas, saidas, resultado: entradas - saidas };
}

// Quantidade de parcelas digitada: vazio ou zero é 1, e nunca passa de 120.
export function numeroParcelas(texto: string): number {
  const n = Math.trunc(Number(texto));
  return Number.isFinite(n) ? Math.min(120, Math.max(1, n)) : 1;
}

// "10x de R$ 12,34" (parcela arredondada para baixo); o lado nativo é quem divide de fato.
export function dicaParcelas(parcelas: number, centavos: number | null, cartao: boolean): string {
  if (parcelas > 1 && centavos !== null && centavos !== 0)
    return `${parcelas}x de ${formatarDinheiro(Math.floor(centavos / parcelas))}`;
  return cartao ? 'À vista no cartão' : 'Pagamento único';
}

// Um novo lançamento igual a este, com a data de hoje e sem as parcelas.
export function modeloDuplicado(l: Lancamento, hoje: string): ModeloLancamento {
  return {
    tipo: l.tipo,
    conta_id: l.conta_id,
    conta_destino_id: l.conta_destino_id,
    categoria_id: l.categoria_id,
    descricao: l.descricao,
    valor: l.valor,
    data: hoje,
  };
}

export const nomeCsvMes = (m: Mes) => `lancamentos-${referencia(m)}.csv`;

// Cabeçalho e uma linha por lançamento, como listados; a transferência sem conta no filtro sai
// com o valor positivo.
export function planilhaLancamentos(lista: readonly Lancamento[], conta?: number | null): Celula[][] {
  return [
    ['Data', 'Descrição', 'Tipo', 'Categoria', 'Conta', 'Conta destino', 'Valor'],
    ...lista.map((l) => {
      const v = valorComSinal(l, conta);
      return [
        mostrarData(l.data),
        rotuloLancamento(l),
        l.tipo,
        l.categoria_nome ?? '',
        l.conta_nome,
        l.conta_destino_nome ?? '',
        centavosParaTexto(v === 0 ? l.valor : v),
      ];
    }),
  ];
}
