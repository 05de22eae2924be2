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

// Texto digitado para centavos; null quando não é um valor válido.
export function lerDinheiro(texto: string): number | null {
  let t = texto.replace(/[R$\s]/g, '');
  if (t === '') return null;
  if (t.includes(',')) t = t.replace(/\./g, '').replace(',', '.');
  if (!/^(\d+\.?\d*|\.\d+)$/.test(t)) return null;
  const numero = Number(t);
  if (!Number.isFinite(numero) || numero < 0) return null;
  const centavos = Math.floor(numero * 100 + 0.5);
  return Number.isFinite(centavos) ? centavos : null;
}
