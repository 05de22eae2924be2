// Compara as três primeiras partes numéricas; parte ausente ou não numérica vale 0.
function partes(versao: string): number[] {
  const p = versao.split('.');
  return [0, 1, 2].map((i) => (/^\d+$/.test(p[i] ?? '') ? Number(p[i]) : 0));
}

export function ehMaisNova(candidata: string, atual: string): boolean {
  const a = partes(candidata);
  const b = partes(atual);
  for (let i = 0; i < 3; i++) if (a[i] !== b[i]) return a[i]! > b[i]!;
  return false;
}
