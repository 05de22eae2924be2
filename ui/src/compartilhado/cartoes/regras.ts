// Regras puras dos cartões que o Início e os relatórios também usam.
import type { CompromissoMes, Conta } from '../../ponte/tipos';

// O que está em aberto no cartão; um cartão com crédito mostra zero.
export const abertoCartao = (c: Conta) => Math.max(0, -c.saldo_previsto);

export const totalCompromissos = (meses: readonly CompromissoMes[]) => meses.reduce((s, m) => s + m.total, 0);
