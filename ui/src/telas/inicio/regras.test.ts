import { expect, it } from 'vitest';
import type { Conta } from '../../ponte/tipos';
import { resumoContas } from './regras';

const conta = (c: Partial<Conta>): Conta => ({
  id: 1,
  nome: 'Banco',
  tipo: 'banco',
  saldo_inicial: 0,
  limite: 0,
  dia_fechamento: null,
  dia_vencimento: null,
  cor: '#000',
  ativa: true,
  saldo_atual: 0,
  saldo_previsto: 0,
  ...c,
});

it('sem contas, tudo zero e nenhum cartão', () =>
  expect(resumoContas([])).toEqual({ contas: [], saldo: 0, cartoes: [], abertoTotal: 0 }));

it('inativas ficam de fora; cartão com crédito mostra zero e reduz o total, que nunca fica negativo', () => {
  const banco = conta({ id: 1, saldo_atual: 10000 });
  const carteira = conta({ id: 2, tipo: 'carteira', saldo_atual: -2500 });
  const velha = conta({ id: 3, ativa: false, saldo_atual: 99999 });
  const devendo = conta({ id: 4, tipo: 'cartao', saldo_previsto: -30000 });
  const credito = conta({ id: 5, tipo: 'cartao', saldo_previsto: 5000 });
  const inativo = conta({ id: 6, tipo: 'cartao', ativa: false, saldo_previsto: -70000 });
  const r = resumoContas([banco, carteira, velha, devendo, credito, inativo]);
  expect(r.saldo).toBe(7500);
  expect(r.contas.map((c) => c.id)).toEqual([1, 2]);
  expect(r.cartoes.map((c) => [c.conta.id, c.aberto])).toEqual([
    [4, 30000],
    [5, 0],
  ]);
  expect(r.abertoTotal).toBe(25000);
  expect(resumoContas([credito]).abertoTotal).toBe(0);
});
