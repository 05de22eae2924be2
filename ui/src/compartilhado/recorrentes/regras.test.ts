import { expect, it } from 'vitest';
import { aluguel } from './exemplos_teste';
import { modeloLancar, situacao } from './regras';

it.each([
  [{}, { tipo: 'lancar' }],
  [{ ativa: false }, { tipo: 'pausada' }],
  [{ lancado_id: 9, lancado_valor: 150000 }, { tipo: 'lancada', diferente: null }],
  [{ lancado_id: 9, lancado_valor: 151234 }, { tipo: 'lancada', diferente: 151234 }],
  [{ lancado_id: 9, lancado_valor: 151234, ativa: false }, { tipo: 'lancada', diferente: 151234 }],
])('situação de %j', (mudanca, esperado) => expect(situacao({ ...aluguel, ...mudanca })).toEqual(esperado));

it('o modelo de lançamento leva o vencimento e a referência do mês mostrado', () =>
  expect(modeloLancar(aluguel, { ano: 2026, mes: 2 })).toEqual({
    tipo: 'saida',
    conta_id: 2,
    categoria_id: 3,
    descricao: 'Aluguel',
    valor: 150000,
    data: '2026-02-28',
    recorrencia_id: 7,
    recorrencia_ref: '2026-02',
  }));
