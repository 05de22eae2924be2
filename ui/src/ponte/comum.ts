// O que a página faz do mesmo jeito na janela e no navegador.

export async function copiarTexto(texto: string): Promise<void> {
  try {
    await navigator.clipboard.writeText(texto);
    return;
  } catch {
    // sem a API assíncrona (contexto não seguro): cópia pela seleção
  }
  const area = document.createElement('textarea');
  area.value = texto;
  area.style.position = 'fixed';
  area.style.opacity = '0';
  document.body.appendChild(area);
  area.select();
  document.execCommand('copy');
  area.remove();
}

export function imprimir(): void {
  window.print();
}

// Um diálogo de abrir com seleção múltipla devolveria uma lista: isso conta como cancelado.
export function caminhoUnico(resposta: unknown): string | null {
  return typeof resposta === 'string' && resposta !== '' ? resposta : null;
}
