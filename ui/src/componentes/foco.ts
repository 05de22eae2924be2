// Para onde o foco vai quando não há controle certo a receber: o título da seção aberta. Sem
// rolar: quem chama decide a rolagem.
export function focarTitulo(): void {
  document.querySelector<HTMLElement>('.titulo-secao')?.focus({ preventScroll: true });
}

// Quando o controle focado sai da página (a linha excluída levou o botão "Excluir" junto), o foco
// cairia no corpo da página e o próximo Tab recomeçaria do topo: ele vai ao título da seção. Com
// um diálogo aberto, quem cuida do foco é o diálogo.
export function vigiarFocoPerdido(raiz: HTMLElement): () => void {
  let focado: Element | null = null;
  const aoFocar = (e: FocusEvent) => (focado = e.target instanceof Element ? e.target : null);
  const vigia = new MutationObserver(() => {
    if (focado === null || focado.isConnected || document.activeElement !== document.body) return;
    focado = null;
    if (document.querySelector('.fundo-modal') === null) focarTitulo();
  });
  document.addEventListener('focusin', aoFocar);
  vigia.observe(raiz, { childList: true, subtree: true });
  return () => {
    document.removeEventListener('focusin', aoFocar);
    vigia.disconnect();
  };
}
