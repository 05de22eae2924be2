import { expect, it } from 'vitest';
import { caracteresIgnorados } from './digitacao';

it.each([
  ['1e5', 'e'],
  ['-50', '-'],
  ['R$ 1.234,56', ''],
  ['12,34', ''],
  ['1a2a3b', 'ab'],
  ['+5%', '+%'],
  ['r$ 10', 'r'],
])('%s deixa de fora "%s"', (texto, fora) => expect(caracteresIgnorados(texto)).toBe(fora));
