import type { ComponentChildren } from 'preact';

// Cabeçalho de uma tela: o título e, à direita, as ações da tela. O título recebe o foco quando a
// seção abre (a moldura o procura pela classe), sem entrar na ordem do Tab.
export function Topo({ titulo, children }: { titulo: string; children?: ComponentChildren }) {
  return (
    <div class="topo">
      <h1 class="titulo-secao" tabIndex={-1}>
        {titulo}
      </h1>
      {children !== undefined && <div class="topo-acoes">{children}</div>}
    </div>
  );
}
