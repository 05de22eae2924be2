import { expect, it } from 'vitest';
import { memo } from './memo';

const f = () => null;
const g = () => null;

it.each([
  [{ a: 1, f }, { a: 1, f }, false],
  [{ a: 1, f }, { a: 1, f: g }, true],
  [{ a: 1 }, { a: 2 }, true],
  [{ a: 1 }, { a: 1, b: undefined }, true],
  [{ a: 1, b: undefined }, { a: 1 }, true],
  [{}, {}, false],
])('%j → %j redesenha: %s', (antes, depois, redesenha) => {
  const Linha = memo<Record<string, unknown>>(() => null);
  const linha = new Linha(antes);
  linha.props = antes;
  expect(linha.shouldComponentUpdate(depois)).toBe(redesenha);
});
