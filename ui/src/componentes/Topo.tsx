import type { ComponentChildren } from 'preact';

// Cabeçalho de uma tela: o título e, à direita, as ações da tela.
export function Topo({ titulo, children }: { titulo: string; children?: ComponentChildren }) {
  return (
    <div class="topo">
      <h1>{titulo}</h1>
      {children !== undefined && <div class="topo-acoes">{children}</div>}
    </div>
  );
}
