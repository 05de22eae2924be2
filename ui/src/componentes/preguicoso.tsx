// Um componente cujo código vem num pedaço à parte (import() dinâmico), pedido na primeira vez que
// ele é desenhado. Até o pedaço chegar desenha `Espera`, leve e já carregada, com as mesmas
// propriedades (nada, num diálogo); das outras vezes o componente vem direto, sem espera.
import type { ComponentType } from 'preact';
import { useLayoutEffect, useState } from 'preact/hooks';

export function preguicoso<P extends object>(
  carregar: () => Promise<ComponentType<P>>,
  Espera: ComponentType<P> = () => null,
): ComponentType<P> {
  let Pronto: ComponentType<P> | null = null;
  let pedido: Promise<unknown> | null = null;
  const buscar = () =>
    (pedido ??= carregar().then(
      (c) => (Pronto = c),
      // Falhou (não deveria: os pedaços vêm do próprio programa): a próxima abertura tenta de novo.
      () => (pedido = null),
    ));
  return function Preguicoso(props: P) {
    const [, setChegou] = useState(false);
    // O pedido sai antes da pintura da espera, não um quadro depois.
    useLayoutEffect(() => {
      if (Pronto === null) void buscar().then(() => setChegou(true));
    }, []);
    return Pronto === null ? <Espera {...props} /> : <Pronto {...props} />;
  };
}
