import { expect, it } from 'vitest';
import { contaParaSalvar, modeloConta } from './regras';

it.each([
  ['conta com saldo negativo', modeloConta('banco'), '1.234,56', true, '999', { saldo_inicial: -123456, limite: 0 }],
  ['conta sem saldo digitado', modeloConta('carteira'), '', false, '', { saldo_inicial: 0, limite: 0 }],
  ['cartão: limite sim, saldo nunca', modeloConta('cartao'), '50', true, '5.000,00', { saldo_inicial: 0, limite: 500000 }],
])('%s', (_, conta, saldo, negativo, limite, esperado) =>
  expect(contaParaSalvar(conta, saldo, negativo, limite)).toMatchObject(esperado));

it('texto que não é valor recusa o registro', () => {
  expect(contaParaSalvar(modeloConta('banco'), '12,3,4', false, '')).toBeNull();
  expect(contaParaSalvar(modeloConta('cartao'), '', false, '1,2,3')).toBeNull();
});

it('o modelo do cartão traz os dias e a cor do cartão', () =>
  expect(modeloConta('cartao')).toMatchObject({ dia_fechamento: 1, dia_vencimento: 10, cor: '#9333ea' }));
