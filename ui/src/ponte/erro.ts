// Texto mostrado ao usuário para uma recusa: a mensagem como veio, sem nada antes ou depois.
export function textoErro(e: unknown): string {
  if (typeof e === 'string') return e;
  if (e instanceof Error) return e.message;
  return String(e);
}
