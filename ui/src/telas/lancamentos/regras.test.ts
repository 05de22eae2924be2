import { describe, expect, it } from 'vitest';
import type { Lancamento } from '../../ponte/tipos';
import {
  dicaParcelas,
  modeloDuplicado,
  numeroParcelas,
  planilhaLancamentos,
  rotuloLancamento,
  totaisLista,
  valorComSinal,
} from './regras';

const base: Lancamento = {
  id: 1,
  tipo: 'saida',
  conta_id: 1,
  conta_nome: 'Banco',
  conta_destino_id: null,
  conta_destino_nome: null,
  categoria_id: null,
  categoria_nome: null,
  categoria_cor: null,
  descricao: '',
  valor: 1000,
  data: '2026-03-10',
  fatura_ref: null,
  parcela_num: 1,
  parcela_total: 1,
  grupo: null,
};
const lanc = (l: Partial<Lancamento>): Lancamento => ({ ...base, ...l });
const transf = lanc({ tipo: 'transferencia', conta_id: 1, conta_destino_id: 2, conta_destino_nome: 'Carteira', valor: 5000 });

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

describe('valor com sinal e totais', () => {
  it.each([
    [lanc({ tipo: 'entrada' }), undefined, 1000],
    [lanc({ tipo: 'saida' }), 7, -1000],
    [transf, undefined, 0],
    [transf, 1, -5000],
    [transf, 2, 5000],
  ])('%# %j visto da conta %s', (l, conta, esperado) => expect(valorComSinal(l, conta)).toBe(esperado));

  const lista = [lanc({ tipo: 'entrada', valor: 20000 }), lanc({ valor: 3000 }), transf];
  it('sem conta a transferência não entra em nenhum total', () =>
    expect(totaisLista(lista)).toEqual({ entradas: 20000, saidas: 3000, resultado: 17000 }));
  it('com a origem no filtro ela é saída; com o destino, entrada', () => {
    expect(totaisLista(lista, 1)).toEqual({ entradas: 20000, saidas: 8000, resultado: 12000 });
    expect(totaisLista(lista, 2)).toEqual({ entradas: 25000, saidas: 3000, resultado: 22000 });
  });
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

it('a duplicata leva a parcela como valor, a data de hoje e nada das parcelas', () => {
  const l = lanc({ descricao: 'TV', valor: 1000, categoria_id: 4, parcela_num: 2, parcela_total: 10, fatura_ref: '2026-04' });
  expect(modeloDuplicado(l, '2026-03-15')).toEqual({
    tipo: 'saida',
    conta_id: 1,
    conta_destino_id: null,
    categoria_id: 4,
    descricao: 'TV',
    valor: 1000,
    data: '2026-03-15',
  });
});

it('a planilha do mês: transferência sem conta sai positiva, com a conta sai com sinal', () => {
  const lista = [lanc({ descricao: 'Luz', categoria_nome: 'Casa', valor: 12345 }), transf];
  expect(planilhaLancamentos(lista)).toEqual([
    ['Data', 'Descrição', 'Tipo', 'Categoria', 'Conta', 'Conta destino', 'Valor'],
    ['10/03/2026', 'Luz', 'saida', 'Casa', 'Banco', '', '-123,45'],
    ['10/03/2026', 'Transferência', 'transferencia', '', 'Banco', 'Carteira', '50,00'],
  ]);
  expect(planilhaLancamentos([transf], 1)[1]?.[6]).toBe('-50,00');
});
