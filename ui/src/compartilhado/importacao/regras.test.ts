import { describe, expect, it } from 'vitest';
import type { LinhaPrevia } from '../../ponte/tipos';
import { faturasEmVolta, resumoPrevia, rotuloExtrato, textoImportados, textoParcela } from './regras';

const linha = (situacao: LinhaPrevia['situacao'], valor = -1000, parcela: LinhaPrevia['parcela'] = null): LinhaPrevia => ({
  data: '2026-03-10',
  descricao: 'LOJA X',
  valor,
  id_externo: 'x',
  parcela,
  situacao,
  lancamento_id: null,
  categoria_id: null,
  fatura_ref: null,
  lancamentos: situacao === 'nova' ? 1 : 0,
});
const vezes = (n: number, l: LinhaPrevia) => Array.from({ length: n }, () => l);
const parcela = { numero: 3, total: 10 };

describe('resumo da prévia', () => {
  it.each([
    ['plural', [...vezes(23, linha('nova')), ...vezes(4, linha('repetida')), ...vezes(2, linha('nova', -500, parcela))], true,
      '25 novos, 4 já lançados, 2 compras parceladas reconhecidas'],
    ['singular', [linha('nova', -500, parcela), linha('repetida')], true, '1 novo, 1 já lançado, 1 compra parcelada reconhecida'],
    ['nada novo', vezes(3, linha('repetida')), false, '0 novos, 3 já lançados'],
    // Numa conta de banco, e num crédito do cartão, o "n/m" não faz compra parcelada.
    ['parcela fora do cartão', [linha('nova', -500, parcela)], false, '1 novo, 0 já lançados'],
    ['pagamento da fatura anterior', [linha('pagamento', 50000), linha('nova')], true, '1 novo, 0 já lançados, 1 pagamento da fatura anterior'],
    ['crédito com n/m no cartão', [linha('nova', 500, parcela)], true, '1 novo, 0 já lançados'],
  ])('%s', (_, linhas, cartao, esperado) => expect(resumoPrevia(linhas, cartao)).toBe(esperado));
});

it.each([
  [0, 0, 0, '0 lançamentos importados.'],
  [1, 0, 0, '1 lançamento importado.'],
  [12, 0, 0, '12 lançamentos importados.'],
  [3, 7, 0, '3 lançamentos importados e 7 parcelas futuras lançadas.'],
  [2, 1, 1, '2 lançamentos importados e 1 parcela futura lançada. 1 pagamento da fatura anterior ficou de fora.'],
])('importados: %i, %i futuras, %i de fora', (criados, parcelas_futuras, ignorados, esperado) =>
  expect(textoImportados({ criados, repetidos: 0, parcelas_futuras, ignorados, mes: null })).toBe(esperado),
);

it('o que a parcela acrescenta', () => {
  const curso = { ...linha('nova', -990, { numero: 3, total: 12 }), lancamentos: 10 };
  expect(textoParcela(curso)).toBe('3/12 R$\u00a09,90 — lança 10 parcelas futuras');
  expect(textoParcela({ ...curso, situacao: 'repetida', lancamentos: 0 })).toBe('3/12 R$\u00a09,90');
});

it('faturas em volta da proposta atravessam o ano', () => {
  expect(faturasEmVolta('2026-01')).toEqual(['2025-10', '2025-11', '2025-12', '2026-01', '2026-02', '2026-03', '2026-04']);
});

it('rótulo do extrato', () => {
  const base = { conta_externa: '4111', tipo: 'cartao' as const, inicio: '2026-03-01', fim: '2026-03-31', linhas: [linha('nova')], conta_id: null };
  expect(rotuloExtrato(base)).toBe('Cartão 4111 · 1 linha · 01/03/2026 a 31/03/2026');
  expect(rotuloExtrato({ ...base, tipo: 'banco', conta_externa: '', inicio: null, linhas: [] })).toBe('Conta sem número · 0 linhas');
});
