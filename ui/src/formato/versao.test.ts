import { expect, test } from 'vitest';
import { ehMaisNova } from './versao';

test.each([
  ['1.2.2', '1.2.1', true],
  ['1.3.0', '1.2.9', true],
  ['2.0.0', '1.99.99', true],
  ['1.10.0', '1.9.0', true],
  ['1.2.1', '1.2.1', false],
  ['1.2.0', '1.2.1', false],
  ['1.2', '1.2.0', false],
  ['1.2.1.9', '1.2.1', false],
  ['1.x.5', '1.0.4', true],
  ['abc', '0.0.0', false],
  ['', '1.2.1', false],
  ['1.2.1-beta', '1.2.0', false],
])('%s mais nova que %s: %s', (candidata, atual, esperado) => {
  expect(ehMaisNova(candidata, atual)).toBe(esperado);
});
