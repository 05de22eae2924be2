// Texto de uma planilha CSV: BOM, células separadas por ";", linhas por CRLF, sem quebra final.
export type Celula = string | number | null | undefined;

// Número por extenso em decimal: String() escreve 1e21 e 1e-7 com expoente, que a planilha não lê.
function numeroDecimal(n: number): string {
  const achado = /^(-?)(\d)(?:\.(\d+))?e([+-]\d+)$/.exec(String(n));
  if (achado === null) return String(n);
  const [, sinal = '', primeiro = '', resto = '', expoente = ''] = achado;
  const digitos = primeiro + resto;
  const e = Number(expoente);
  // Com expoente positivo (a partir de 1e21) os no máximo 17 dígitos cabem antes da vírgula.
  return e < 0 ? `${sinal}0.${'0'.repeat(-e - 1)}${digitos}` : sinal + digitos.padEnd(e + 1, '0');
}

function celula(valor: Celula): string {
  const texto = valor === null || valor === undefined ? '' : typeof valor === 'number' ? numeroDecimal(valor) : valor;
  return /[;"\n]/.test(texto) ? `"${texto.replace(/"/g, '""')}"` : texto;
}

export function textoCsv(linhas: readonly (readonly Celula[])[]): string {
  return '\ufeff' + linhas.map((linha) => linha.map(celula).join(';')).join('\r\n');
}
