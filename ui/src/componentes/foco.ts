// Para onde o foco vai quando não há controle certo a receber: o título da seção aberta. Sem
// rolar: quem chama decide a rolagem.
export function focarTitulo(): void {
  document.querySelector<HTMLElement>('.titulo-secao')?.focus({ preventScroll: true });
}
