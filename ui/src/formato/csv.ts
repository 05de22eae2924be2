// Texto de uma planilha CSV: BOM, células separadas por ";", linhas por CRLF, sem quebra final.
export type Celula = string | number | null | undefined;

function celula(valor: Celula): string {
  const texto = valor === null || valor === undefined ? '' : String(valor);
  return /[;"\n]/.test(texto) ? `"${texto.replace(/"/g, '""')}"` : texto;
}

export function textoCsv(linhas: readonly (readonly Celula[])[]): string {
  return '\ufeff' + linhas.map((linha) => linha.map(celula).join(';')).join('\r\n');
}
