import { describe, expect, it } from 'vitest';
import type { Conta, Fatura, Lancamento } from '../../ponte/tipos';
import { cartaoMostrado, faturaEscolhida, moverNaLista, planilhaFatura } from './regras';

const fatura = (referencia: string, status: Fatura['status']): Fatura => ({
  referencia,
  status,
  total: 0,
  pago: 0,
  fechamento: `${referencia}-01`,
  vencimento: `${referencia}-10`,
});

describe('fatura escolhida', () => {
  const lista = [fatura('2026-05', 'aberta'), fatura('2026-04', 'aberta'), fatura('2026-03', 'vencida'), fatura('2026-02', 'paga')];
  it.each([
    ['uma fechada ou vencida vence a aberta que vem antes', lista, null, '2026-03'],
    ['a escolhida fica quando ainda existe', lista, '2026-02', '2026-02'],
    ['a escolhida que sumiu volta à regra', lista, '2025-01', '2026-03'],
    ['sem fechada nem vencida, a aberta atual e não uma futura', [fatura('2026-06', 'aberta'), fatura('2026-05', 'aberta'), fatura('2026-04', 'aberta'), fatura('2026-02', 'paga')], null, '2026-04'],
    ['só pagas: a primeira', [fatura('2026-02', 'paga'), fatura('2026-01', 'paga')], null, '2026-02'],
    ['nenhuma fatura', [], '2026-02', null],
  ])('%s', (_, faturas, atual, esperada) => expect(faturaEscolhida(faturas, atual)).toBe(esperada));
});

describe('andar na lista de faturas pelo teclado (10 faturas, 4 por página)', () => {
  it.each([
    ['ArrowDown', 3, 4],
    ['ArrowDown', 9, 9],
    ['ArrowDown', -1, 0],
    ['ArrowUp', 0, 0],
    ['ArrowUp', 3, 2],
    ['Home', 7, 0],
    ['End', 2, 9],
    ['PageDown', 3, 7],
    ['PageDown', 8, 9],
    ['PageUp', 5, 1],
    ['PageUp', 2, 0],
    ['Enter', 3, null],
    ['a', 3, null],
  ])('%s a partir de %i → %s', (tecla, atual, esperado) => expect(moverNaLista(tecla, atual, 10, 4)).toBe(esperado));
  it('lista vazia: nada a fazer', () => expect(moverNaLista('ArrowDown', -1, 0, 4)).toBeNull());
});

it('cartão mostrado: o escolhido, senão o primeiro ativo, senão o primeiro', () => {
  const cartao = (id: number, ativa: boolean) => ({ id, ativa }) as Conta;
  const cartoes = [cartao(1, false), cartao(2, true), cartao(3, true)];
  expect(cartaoMostrado(cartoes, 3)?.id).toBe(3);
  expect(cartaoMostrado(cartoes, 9)?.id).toBe(2);
  expect(cartaoMostrado(cartoes, null)?.id).toBe(2);
  expect(cartaoMostrado([cartao(1, false)], null)?.id).toBe(1);
  expect(cartaoMostrado([], null)).toBeUndefined();
});

it('a planilha da fatura: compra positiva, estorno e pagamento negativos', () => {
  const item = (l: Partial<Lancamento>) => ({ data: '2026-03-10', descricao: '', parcela_num: 1, parcela_total: 1, categoria_nome: null, ...l }) as Lancamento;
  expect(
    planilhaFatura([
      item({ tipo: 'saida', descricao: 'TV', valor: 30000, parcela_num: 2, parcela_total: 3, categoria_nome: 'Casa' }),
      item({ tipo: 'entrada', descricao: 'Estorno', valor: 5000, categoria_nome: 'Casa' }),
      item({ tipo: 'transferencia', descricao: '', valor: 20000 }),
    ]),
  ).toEqual([
    ['Data', 'Descrição', 'Categoria', 'Valor'],
    ['10/03/2026', 'TV (2/3)', 'Casa', '300,00'],
    ['10/03/2026', 'Estorno', 'Casa', '-50,00'],
    ['10/03/2026', 'Transferência', 'Pagamento', '-200,00'],
  ]);
});
