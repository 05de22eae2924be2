// Texto legível sobre uma cor escolhida pela pessoa (a placa do cartão): branco quando chega ao
// contraste de 4,5:1 das regras de acessibilidade; senão o que tiver mais contraste, em geral o
// escuro. Cores em "#rrggbb"; outra forma conta como escura (texto branco).
export const TEXTO_CLARO = '#ffffff';
export const TEXTO_ESCURO = '#000000';

function luminancia(cor: string): number | null {
  const achado = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(cor);
  if (!achado) return null;
  const [r, g, b] = achado.slice(1).map((h) => {
    const c = parseInt(h, 16) / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  }) as [number, number, number];
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

const razao = (a: number, b: number) => (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);

export function textoSobre(fundo: string): string {
  const l = luminancia(fundo);
  if (l === null) return TEXTO_CLARO;
  const claro = razao(l, 1);
  return claro >= 4.5 || claro >= razao(l, luminancia(TEXTO_ESCURO)!) ? TEXTO_CLARO : TEXTO_ESCURO;
}
