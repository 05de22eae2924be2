// Uma linha de uma lista em janela (useJanela) trazida à vista e focada, uma vez, assim que a
// lista a tiver: rola até a posição dela (conta, como a janela faz) e, quando ela entra no
// documento, recebe o foco.
import type { RefObject } from 'preact';
import { useLayoutEffect, useRef } from 'preact/hooks';

export function useLinhaEmFoco(
  lista: readonly { id: number }[],
  id: number | undefined,
  corpo: RefObject<HTMLElement>,
  altura: number,
): void {
  const feito = useRef(false);
  useLayoutEffect(() => {
    const el = corpo.current;
    if (feito.current || id === undefined || !el) return;
    const i = lista.findIndex((l) => l.id === id);
    if (i < 0) return;
    const linha = el.querySelector<HTMLElement>(`:scope > tr[aria-rowindex="${i + 2}"]`);
    if (linha) {
      feito.current = true;
      linha.tabIndex = -1;
      linha.classList.add('em-foco');
      linha.scrollIntoView({ block: 'center' });
      linha.focus({ preventScroll: true });
      return;
    }
    const rolagem = el.closest<HTMLElement>('.conteudo');
    if (!rolagem || altura <= 0) return;
    const topo = el.getBoundingClientRect().top - rolagem.getBoundingClientRect().top;
    rolagem.scrollTop += topo + i * altura - rolagem.clientHeight / 2;
  });
}
