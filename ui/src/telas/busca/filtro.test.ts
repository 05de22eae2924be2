import { describe, expect, test } from 'vitest';
import { argumentosBusca, FILTRO_VAZIO } from './filtro';

describe('argumentos da busca', () => {
  test('campos vazios não filtram', () => {
    expect(argumentosBusca({ ...FILTRO_VAZIO, texto: '   ' })).toEqual({
      texto: null,
      conta_id: null,
      categoria_id: null,
      tipo: null,
      inicio: null,
      fim: null,
      valor_min: null,
      valor_max: null,
    });
  });

  test('valores em centavos; o que ainda não se lê fica de fora', () => {
    const b = argumentosBusca({ ...FILTRO_VAZIO, texto: ' ipva ', minimo: '1.000,50', maximo: '1,2,3', tipo: 'saida', conta: 3 });
    expect(b).toMatchObject({ texto: 'ipva', valor_min: 100050, valor_max: null, tipo: 'saida', conta_id: 3 });
  });
});
