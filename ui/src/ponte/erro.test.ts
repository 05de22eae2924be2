import { expect, test } from 'vitest';
import { textoErro } from './erro';

test.each([
  ['Usuário ou senha incorretos.', 'Usuário ou senha incorretos.'],
  [new Error('Failed to fetch'), 'Failed to fetch'],
  [new TypeError('x is not a function'), 'x is not a function'],
  [404, '404'],
  [null, 'null'],
  [undefined, 'undefined'],
  [{ a: 1 }, '[object Object]'],
])('%j → %j', (e, texto) => {
  expect(textoErro(e)).toBe(texto);
});
