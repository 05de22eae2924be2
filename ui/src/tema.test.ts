import { expect, test } from 'vitest';
import { interpretarTema, modoEfetivo } from './tema';

test.each([
  [null, 'azul', 'claro'],
  ['{"tema":"verde","modo":"escuro"}', 'verde', 'escuro'],
  ['{"tema":"roxo","modo":"sistema"}', 'roxo', 'sistema'],
  ['{"tema":"laranja","modo":"escuro"}', 'azul', 'escuro'],
  ['{"tema":"verde","modo":"noite"}', 'verde', 'claro'],
  ['{"tema":"verde"}', 'verde', 'claro'],
  ['{}', 'azul', 'claro'],
  ['null', 'azul', 'claro'],
  ['[1,2]', 'azul', 'claro'],
  ['não é json', 'azul', 'claro'],
  ['{"tema":"roxo","modo":"escuro"', 'azul', 'claro'],
])('%j → %s/%s', (guardado, tema, modo) => {
  expect(interpretarTema(guardado)).toEqual({ tema, modo });
});

test.each([
  ['claro', false, 'claro'],
  ['claro', true, 'claro'],
  ['escuro', false, 'escuro'],
  ['sistema', false, 'claro'],
  ['sistema', true, 'escuro'],
] as const)('modo %s com sistema escuro=%s aplica %s', (modo, sistemaEscuro, esperado) => {
  expect(modoEfetivo({ tema: 'azul', modo }, sistemaEscuro)).toBe(esperado);
});
