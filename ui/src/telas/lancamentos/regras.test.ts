import { describe, expect, it } from 'vitest';
import { lanc, transf } from '../../compartilhado/lancamentos/exemplos_teste';
import { modeloDuplicado, planilhaLancamentos, totaisLista } from './regras';

describe('totais', () => {
  const lista = [lanc({ tipo: 'entrada', valor: 20000 }), lanc({ valor: 3000 }), transf];
  it('sem conta a transferência não entra em nenhum total', () =>
    expect(totaisLista(lista)).toEqual({ entradas: 20000, saidas: 3000, resultado: 17000 }));
  it('com a origem no filtro ela é saída; com o destino, entrada', () => {
    expect(totaisLista(lista, 1)).toEqual({ entradas: 20000, saidas: 8000, resultado: 12000 });
    expect(totaisLista(lista, 2)).toEqual({ entradas: 25000, saidas: 3000, resultado: 22000 });
  });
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
