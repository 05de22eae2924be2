// Dinheiro em centavos inteiros: formatação para a tela, texto editável e leitura do que se digita.

function partes(centavos: number): { sinal: string; inteiro: string; decimais: string } {
  const abs = Math.abs(centavos);
  return {
    sinal: centavos < 0 ? '-' : '',
    inteiro: String(Math.floor(abs / 100)),
    decimais: String(abs % 100).padStart(2, '0'),
  };
}

// R$ 1.234.567,89; negativos começam com "-" antes do "R$". O espaço é o U+00A0.
export function formatarDinheiro(centavos: number): string {
  const { sinal, inteiro, decimais } = partes(centavos);
  const agrupado = inteiro.replace(/\B(?=(\d{3})+(?!\d))/g, '.');
  return `${sinal}R$\u00a0${agrupado},${decimais}`;
}

// 1234,56: sem agrupamento nem símbolo; é o texto editável e o de cada valor no CSV.
export function centavosParaTexto(centavos: number): string {
  const { sinal, inteiro, decimais } = partes(centavos);
  return `${sinal}${inteiro},${decimais}`;
}

// Texto digitado para centavos; null quando não é um valor válido. A conta é feita nos
// dígitos, não num número de ponto flutuante: meio centavo em diante arredonda para cima.
export function lerDinheiro(texto: string): number | null {
  let t = texto.replace(/[R$\s]/g, '');
  if (t === '') return null;
  if (t.includes(',')) t = t.replace(/\./g, '').replace(',', '.');
  const achado = /^(\d*)\.?(\d*)$/.exec(t);
  if (achado === null || t === '.') return null;
  const [, inteiro = '', fracao = ''] = achado;
  const digitos = (inteiro + fracao.padEnd(2, '0').slice(0, 2)).replace(/^0+(?=\d)/, '');
  // Acima de 16 dígitos já passa do maior inteiro exato; o teste abaixo cobre o resto.
  if (digitos.length > 16) return null;
  const centavos = Number(digitos) + (fracao.charAt(2) >= '5' ? 1 : 0);
  return centavos <= Number.MAX_SAFE_INTEGER ? centavos : null;
}
