import { describe, expect, it } from 'vitest';
import { aluguel } from '../../compartilhado/recorrentes/exemplos_teste';
import type { Categoria, Conta } from '../../ponte/tipos';
import { indicadores, modeloRecorrencia, trocarTipo } from './regras';

it('indicadores: pausadas não contam; lançadas não estão pendentes', () => {
  const lista = [
    aluguel,
    { ...aluguel, id: 8, valor: 10000, lancado_id: 3, lancado_valor: 12000 },
    { ...aluguel, id: 9, tipo: 'entrada' as const, valor: 500000 },
    { ...aluguel, id: 10, valor: 99999, ativa: false },
  ];
  expect(indicadores(lista)).toEqual({ saidas: 160000, entradas: 500000, pendentes: 2 });
});

describe('trocar o tipo de uma conta fixa', () => {
  const conta = (id: number, tipo: Conta['tipo'], ativa = true) => ({ id, tipo, ativa }) as Conta;
  const contas = [conta(1, 'cartao'), conta(2, 'banco', false), conta(3, 'carteira')];
  const categorias = [
    { id: 5, nome: 'Casa', tipo: 'saida', cor: '' },
    { id: 6, nome: 'Salário', tipo: 'entrada', cor: '' },
  ] as Categoria[];
  const base = { ...modeloRecorrencia(contas), conta_id: 1, categoria_id: 5 };
  it('para entrada: sai do cartão para a primeira ativa sem cartão e perde a categoria de saída', () =>
    expect(trocarTipo(base, 'entrada', contas, categorias)).toMatchObject({ tipo: 'entrada', conta_id: 3, categoria_id: null }));
  it('sem conta sem cartão, fica onde estava', () =>
    expect(trocarTipo(base, 'entrada', [conta(1, 'cartao')], categorias)).toMatchObject({ conta_id: 1 }));
  it('a categoria do mesmo tipo fica', () =>
    expect(trocarTipo({ ...base, tipo: 'entrada', categoria_id: 6 }, 'entrada', contas, categorias)).toMatchObject({ categoria_id: 6 }));
  it('o modelo novo usa a primeira ativa que não é cartão', () =>
    expect(modeloRecorrencia(contas)).toMatchObject({ conta_id: 3, dia: 10, valor: 0, tipo: 'saida', ativa: true }));
});
