import { describe, expect, it } from 'vitest';
import { lanc, transf } from './exemplos_teste';
import { dicaParcelas, numeroParcelas, rotuloLancamento, valorComSinal } from './regras';

describe('rótulo do lançamento', () => {
  it.each([
    [{ descricao: 'Mercado' }, 'Mercado'],
    [{ descricao: 'Mercado', parcela_num: 2, parcela_total: 10 }, 'Mercado (2/10)'],
    [{ tipo: 'transferencia' as const, categoria_nome: 'Casa' }, 'Transferência'],
    [{ categoria_nome: 'Casa' }, 'Casa'],
    [{}, '—'],
    [{ parcela_num: 3, parcela_total: 3 }, '— (3/3)'],
  ])('%j → %s', (l, esperado) => expect(rotuloLancamento(lanc(l))).toBe(esperado));
});

describe('valor com sinal', () => {
  it.each([
    [lanc({ tipo: 'entrada' }), undefined, 1000],
    [lanc({ tipo: 'saida' }), 7, -1000],
    [transf, undefined, 0],
    [transf, 1, -5000],
    [transf, 2, 5000],
  ])('%# %j visto da conta %s', (l, conta, esperado) => expect(valorComSinal(l, conta)).toBe(esperado));
});

describe('parcelas', () => {
  it.each([
    ['', 1],
    ['0', 1],
    ['10', 10],
    ['121', 120],
    ['abc', 1],
    ['-3', 1],
  ])('"%s" → %d', (texto, n) => expect(numeroParcelas(texto)).toBe(n));

  it.each([
    [10, 10000, false, '10x de R$\u00a010,00'],
    [3, 10000, true, '3x de R$\u00a033,33'],
    [10, 1234, false, '10x de R$\u00a01,23'],
    [10, null, true, 'À vista no cartão'],
    [10, 0, false, 'Pagamento único'],
    [1, 5000, true, 'À vista no cartão'],
  ])('%d parcelas de %s centavos, cartão %s → %s', (p, c, cartao, dica) =>
    expect(dicaParcelas(p, c, cartao)).toBe(dica));
});
