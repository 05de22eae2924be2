import { expect, it } from 'vitest';
import type { CompromissoMes, Conta } from '../../ponte/tipos';
import { abertoCartao, totalCompromissos } from './regras';

it.each([
  [-12000, 12000],
  [0, 0],
  [3000, 0],
])('cartão com saldo previsto %d tem %d em aberto', (saldo_previsto, aberto) =>
  expect(abertoCartao({ saldo_previsto } as Conta)).toBe(aberto));

it('o total dos compromissos conta todos os meses, mesmo os que o gráfico não mostra', () => {
  const muitos = Array.from({ length: 30 }, (_, i): CompromissoMes => ({ referencia: `2027-${i}`, cartoes: [], total: 100 }));
  expect(totalCompromissos(muitos)).toBe(3000);
});
