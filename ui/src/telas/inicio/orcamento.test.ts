import { describe, expect, it } from 'vitest';
import type { OrcamentoCategoria } from '../../ponte/tipos';
import { linhaEstouro, situacao } from './orcamento';

const R = (texto: string) => texto.replace(/R\$ /g, 'R$\u00a0');

function categoria(nome: string, limite: number, gasto: number): OrcamentoCategoria {
  return { categoria_id: 1, nome, cor: '#000000', limite, gasto, restante: limite - gasto, percentual: 0, faixa: 'ok' };
}

describe('orçamento do mês', () => {
  it('diz o que resta ou quanto passou', () => {
    expect(situacao({ restante: 2000 })).toBe(R('Restam R$ 20,00'));
    expect(situacao({ restante: 0 })).toBe(R('Restam R$ 0,00'));
    expect(situacao({ restante: -550 })).toBe(R('R$ 5,50 acima do limite'));
  });

  it('a linha de estouro nomeia quem passou e por quanto', () => {
    const lazer = categoria('Lazer', 20000, 25000);
    const casa = categoria('Moradia', 50000, 50000);
    const mercado = categoria('Mercado', 1000, 1001);
    const pets = categoria('Pets', 1000, 3000);
    expect(linhaEstouro([casa])).toBe('');
    expect(linhaEstouro([lazer, casa])).toBe(R('Passou do limite: Lazer (R$ 50,00 a mais).'));
    expect(linhaEstouro([lazer, casa, mercado, pets])).toBe(
      R('Passaram do limite: Lazer (R$ 50,00 a mais), Mercado (R$ 0,01 a mais) e Pets (R$ 20,00 a mais).'),
    );
  });
});
