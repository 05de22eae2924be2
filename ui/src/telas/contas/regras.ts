// Regras puras da tela de contas.
import type { Conta } from '../../ponte/tipos';

// Soma dos saldos de hoje das contas ativas.
export const totalAtivas = (contas: readonly Conta[]) =>
  contas.reduce((s, c) => (c.ativa ? s + c.saldo_atual : s), 0);
