import type { ComponentChildren } from 'preact';

// Painel do Início: o título e, à direita, um link que leva a outra tela.
export function Painel(props: { titulo: string; link?: [string, () => void]; classe?: string; children: ComponentChildren }) {
  const { titulo, link, classe, children } = props;
  return (
    <div class={classe ? `painel ${classe}` : 'painel'}>
      <div class="painel-titulo">
        <h2>{titulo}</h2>
        {link && (
          <button type="button" class="btn link" onClick={link[1]}>
            {link[0]}
          </button>
        )}
      </div>
      {children}
    </div>
  );
}
