// O que a entrada de valor tira do texto digitado e merece aviso, cada caractere uma vez, na
// ordem em que aparece. "R", "$" e espaços saem calados: num valor colado ("R$ 1.234,56") não
// mudam o número.
export function caracteresIgnorados(texto: string): string {
  const fora = texto.replace(/[0-9.,R$\s]/g, '');
  return [...new Set(fora)].join('');
}
