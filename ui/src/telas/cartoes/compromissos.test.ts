import { describe, expect, it } from 'vitest';
import type { CompromissoMes } from '../../ponte/tipos';
import { barrasCompromissos, cartoesDosMeses, GRAFICO_COMPROMISSOS, totaisPorCartao, valoresDoMes } from './compromissos';

const a = { cartao_id: 1, nome: 'Nubank', cor: '#8a05be' };
const b = { cartao_id: 2, nome: 'Itaú', cor: '#ec7000' };
const mes = (referencia: string, ...cartoes: [typeof a, number, number?][]): CompromissoMes => ({
  referencia,
  cartoes: cartoes.map(([c, valor, vencido = 0]) => ({ ...c, valor, vencido })),
  total: cartoes.reduce((s, [, v]) => s + v, 0),
});
const meses = [mes('2026-12', [b, 3000, 500]), mes('2027-01', [a, 1000], [b, 3000]), mes('2027-02'), mes('2027-03', [a, 1000])];
// A ordem das placas (pelo nome), com um cartão que não deve nada.
const ordem = [{ cartao_id: 3 }, { cartao_id: 2 }, { cartao_id: 1 }];

describe('compromissos futuros', () => {
  it('a legenda tem cada cartão com algo a pagar uma vez, na ordem das placas', () => {
    expect(cartoesDosMeses(meses, ordem).map((c) => c.nome)).toEqual(['Itaú', 'Nubank']);
    expect(cartoesDosMeses(meses, [...ordem].reverse()).map((c) => c.nome)).toEqual(['Nubank', 'Itaú']);
  });

  it('as barras empilham os cartões e o mês maior chega à altura máxima', () => {
    const barras = barrasCompromissos(meses);
    const { base, alturaMaxima } = GRAFICO_COMPROMISSOS;
    expect(barras).toHaveLength(4);
    const [itau, nubank] = barras[1]!.segmentos;
    expect(itau!.y + itau!.altura).toBe(base);
    expect(nubank!.y + nubank!.altura).toBeCloseTo(itau!.y);
    expect(base - nubank!.y).toBeCloseTo(alturaMaxima);
    expect(barras[2]!.segmentos).toEqual([]);
    // Poucos meses não viram barras largas: a vaga é de no máximo 1/12 da largura.
    expect(barras[1]!.centro - barras[0]!.centro).toBeCloseTo(GRAFICO_COMPROMISSOS.largura / 12);
  });

  it('o gráfico mostra no máximo 24 meses', () => {
    const muitos = Array.from({ length: 30 }, (_, i) => mes(`2027-${i}`, [a, 100]));
    expect(barrasCompromissos(muitos)).toHaveLength(24);
  });

  it('a linha da tabela põe 0 no cartão que não deve nada no mês; o rodapé soma cada cartão', () => {
    const legenda = cartoesDosMeses(meses, ordem);
    expect(valoresDoMes(meses[0]!, legenda)).toEqual([
      { valor: 3000, vencido: 500 },
      { valor: 0, vencido: 0 },
    ]);
    expect(totaisPorCartao(meses, legenda)).toEqual([6000, 2000]);
  });
});
