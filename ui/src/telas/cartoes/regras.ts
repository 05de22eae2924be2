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

// Mantém a referência escolhida se ela ainda existe; senão a fatura a pagar: a primeira fechada
// ou vencida, senão a aberta atual (a próxima a fechar: a lista vem da mais nova para a mais
// velha, e as abertas de depois são só parcelas futuras), senão a primeira de todas.
export function faturaEscolhida(faturas: readonly Fatura[], atual: string | null): string | null {
  if (atual !== null && faturas.some((f) => f.referencia === atual)) return atual;
  const abertas = faturas.filter((f) => f.status === 'aberta');
  const escolha =
    faturas.find((f) => f.status === 'fechada' || f.status === 'vencida') ?? abertas[abertas.length - 1] ?? faturas[0];
  return escolha?.referencia ?? null;
}

// Nova posição numa lista de escolha única depois de uma tecla, ou null quando a tecla não é
// de andar na lista. Sem escolha ainda, qualquer tecla de andar começa da primeira.
export function moverNaLista(tecla: string, atual: number, total: number, porPagina: number): number | null {
  if (total === 0) return null;
  const ultimo = total - 1;
  const de = Math.max(0, atual);
  const destino: Record<string, number> = {
    ArrowDown: atual < 0 ? 0 : de + 1,
    ArrowUp: de - 1,
    Home: 0,
    End: ultimo,
    PageDown: de + porPagina,
    PageUp: de - porPagina,
  };
  const novo = destino[tecla];
  return novo === undefined ? null : Math.min(ultimo, Math.max(0, novo));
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
