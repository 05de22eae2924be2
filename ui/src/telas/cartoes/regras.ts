// Regras puras da tela de cartões: qual cartão e qual fatura mostrar e a planilha de uma fatura.
import { rotuloLancamento } from '../../compartilhado/lancamentos/regras';
import type { Celula } from '../../formato/csv';
import { mostrarData } from '../../formato/datas';
import { centavosParaTexto } from '../../formato/dinheiro';
import type { Conta, Fatura, Lancamento, StatusFatura } from '../../ponte/tipos';

export const ROTULO_STATUS: Record<StatusFatura, string> = {
  aberta: 'Aberta',
  fechada: 'Fechada',
  vencida: 'Vencida',
  paga: 'Paga',
};

// O escolhido; senão o primeiro ativo; senão o primeiro.
export function cartaoMostrado(cartoes: readonly Conta[], escolhido: number | null): Conta | undefined {
  return cartoes.find((c) => c.id === escolhido) ?? cartoes.find((c) => c.ativa) ?? cartoes[0];
}

// Mantém a referência escolhida se ela ainda existe; senão a primeira fechada ou vencida, a
// primeira aberta, a primeira de todas.
export function faturaEscolhida(faturas: readonly Fatura[], atual: string | null): string | null {
  if (atual !== null && faturas.some((f) => f.referencia === atual)) return atual;
  const escolha =
    faturas.find((f) => f.status === 'fechada' || f.status === 'vencida') ??
    faturas.find((f) => f.status === 'aberta') ??
    faturas[0];
  return escolha?.referencia ?? null;
}

export const nomeCsvFatura = (cartao: Conta, referencia: string) => `fatura-${cartao.nome}-${referencia}.csv`;

// Compra positiva; estorno e pagamento (a transferência) negativos.
export function planilhaFatura(itens: readonly Lancamento[]): Celula[][] {
  return [
    ['Data', 'Descrição', 'Categoria', 'Valor'],
    ...itens.map((l) => [
      mostrarData(l.data),
      rotuloLancamento(l),
      l.tipo === 'transferencia' ? 'Pagamento' : (l.categoria_nome ?? ''),
      centavosParaTexto(l.tipo === 'saida' ? l.valor : -l.valor),
    ]),
  ];
}
