// Contas do Início: saldo das contas ativas e o que está em aberto nos cartões ativos.
import { abertoCartao } from '../../compartilhado/cartoes/regras';
import type { Conta } from '../../ponte/tipos';

export interface Resumo {
  contas: Conta[];
  saldo: number;
  cartoes: { conta: Conta; aberto: number }[];
  // Nunca abaixo de zero; um cartão com crédito reduz o total, mas mostra zero na própria linha.
  abertoTotal: number;
}

export function resumoContas(todas: readonly Conta[]): Resumo {
  const ativas = todas.filter((c) => c.ativa);
  const contas = ativas.filter((c) => c.tipo !== 'cartao');
  const cartoes = ativas.filter((c) => c.tipo === 'cartao');
  const soma = cartoes.reduce((s, c) => s - c.saldo_previsto, 0);
  return {
    contas,
    saldo: contas.reduce((s, c) => s + c.saldo_atual, 0),
    cartoes: cartoes.map((conta) => ({ conta, aberto: abertoCartao(conta) })),
    abertoTotal: Math.max(0, soma),
  };
}

// Fim do período dos últimos lançamentos: o fim do mês, mas nunca depois de hoje (datas AAAA-MM-DD
// comparam como texto). Num mês que ainda não começou, o período fica vazio.
export const ultimosAte = (fimDoMes: string, hoje: string) => (fimDoMes < hoje ? fimDoMes : hoje);
