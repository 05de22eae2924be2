import { expect, it } from 'vitest';
import { fracoes } from './barras';

it.each([
  [[], []],
  [[{ total: 200 }, { total: 50 }], [1, 0.25]],
  [[{ total: 0 }], [0]],
])('frações de %j', (totais, esperado) => expect(fracoes(totais)).toEqual(esperado));
