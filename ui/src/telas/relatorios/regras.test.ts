import { describe, expect, it } from 'vitest';
import type { Conta, FluxoMes, TotalCategoria } from '../../ponte/tipos';
import { barrasFluxo, linhasFluxo, participacao, patrimonio, planilhaCategorias, planilhaFluxo } from './regras';

const ano = (valores: [number, number][]): FluxoMes[] =>
  Array.from({ length: 12 }, (_, i) => ({ mes: i + 1, entradas: valores[i]?.[0] ?? 0, saidas: valores[i]?.[1] ?? 0 }));

describe('fluxo de caixa', () => {
  it('o acumulado parte de um déficit em janeiro e cruza o zero', () => {
    const linhas = linhasFluxo(ano([[100, 500], [300, 0], [200, 50]]));
    expect(linhas.slice(0, 4).map((l) => [l.resultado, l.acumulado])).toEqual([[-400, -400], [300, -100], [150, 50], [0, 50]]);
  });

  it('ano vazio: escala 1 e doze barras sem altura', () => {
    const barras = barrasFluxo(ano([]));
    expect(barras).toHaveLength(12);
    expect(barras.every((b) => b.entrada.altura === 0 && b.saida.altura === 0)).toBe(true);
  });

  it('geometria: a maior barra tem 186 de altura; as duas ficam 17 à esquerda e 1 à direita do centro', () => {
    const [jan, fev] = barrasFluxo(ano([[1000, 500], [0, 250]]));
    const vaga = 760 / 12;
    expect(jan).toEqual({ centro: vaga / 2, entrada: { x: vaga / 2 - 17, altura: 186 }, saida: { x: vaga / 2 + 1, altura: 93 } });
    expect(fev?.saida.altura).toBe(46.5);
  });

  it('a planilha tem os doze meses e a linha de total com a última célula vazia', () => {
    const p = planilhaFluxo(ano([[12345, 2345]]));
    expect(p[0]).toEqual(['Mês', 'Entradas', 'Saídas', 'Resultado', 'Acumulado']);
    expect(p[1]).toEqual(['Janeiro', '123,45', '23,45', '100,00', '100,00']);
    expect(p[12]).toEqual(['Dezembro', '0,00', '0,00', '0,00', '100,00']);
    expect(p[13]).toEqual(['Total', '123,45', '23,45', '100,00', '']);
  });
});

describe('por categoria', () => {
  it.each([
    [100, 100, '100,0'],
    [1, 3, '33,3'],
    [1, 8, '12,5'],
    [0, 0, '0,0'],
  ])('%d de %d → %s', (parte, todo, texto) => expect(participacao(parte, todo)).toBe(texto));

  it('três categorias iguais: 33,3 cada e o total ainda 100', () => {
    const linha = (nome: string): TotalCategoria => ({ categoria_id: null, nome, cor: '', total: 1000, quantidade: 2 });
    expect(planilhaCategorias([linha('A'), linha('B'), linha('C')])).toEqual([
      ['Categoria', 'Lançamentos', 'Total', '%'],
      ['A', 2, '10,00', '33,3'],
      ['B', 2, '10,00', '33,3'],
      ['C', 2, '10,00', '33,3'],
      ['Total', '', '30,00', '100'],
    ]);
  });
});

it('patrimônio: inativas fora; cartão com crédito soma zero ao que está em aberto', () => {
  const c = (x: Partial<Conta>) => ({ ativa: true, tipo: 'banco', saldo_atual: 0, saldo_previsto: 0, ...x }) as Conta;
  const p = patrimonio([
    c({ id: 1, saldo_atual: 50000 }),
    c({ id: 2, ativa: false, saldo_atual: 99999 }),
    c({ id: 3, tipo: 'cartao', saldo_previsto: -12000 }),
    c({ id: 4, tipo: 'cartao', saldo_previsto: 3000 }),
  ]);
  expect([p.contas.map((x) => x.id), p.emContas, p.emAberto, p.liquido]).toEqual([[1, 3, 4], 50000, 12000, 38000]);
});
