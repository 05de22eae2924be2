import { expect, it } from 'vitest';
import { PALETA } from './tabelas';
import { TEXTO_CLARO, TEXTO_ESCURO, textoSobre } from './cores';

it.each([
  ['#0ea5e9', TEXTO_ESCURO], // céu: branco dá 2,77:1
  ['#ca8a04', TEXTO_ESCURO], // mostarda: branco dá 2,94:1
  ['#16a34a', TEXTO_ESCURO],
  ['#ffffff', TEXTO_ESCURO],
  ['#2563eb', TEXTO_CLARO],
  ['#9333ea', TEXTO_CLARO],
  ['#0f172a', TEXTO_CLARO],
  ['#64748B', TEXTO_CLARO],
  ['azul', TEXTO_CLARO],
])('sobre %s, %s', (fundo, texto) => expect(textoSobre(fundo)).toBe(texto));

// Na paleta inteira o texto escolhido chega a 4,5:1 (conta feita à parte, pela definição).
it.each(PALETA)('%s tem texto com contraste de 4,5:1', (fundo) => {
  const lum = (hex: string) =>
    [1, 3, 5]
      .map((i) => parseInt(hex.slice(i, i + 2), 16) / 255)
      .map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4))
      .reduce((s, c, i) => s + c * [0.2126, 0.7152, 0.0722][i]!, 0);
  const [a, b] = [lum(fundo), lum(textoSobre(fundo))].sort((x, y) => y - x) as [number, number];
  expect((a + 0.05) / (b + 0.05)).toBeGreaterThanOrEqual(4.5);
});
