import type { ComponentChildren } from 'preact';

// Cartão de indicador: o rótulo em maiúsculas e o valor grande, com a cor da classe dada.
export function Indicador({ rotulo, classe = '', children }: { rotulo: string; classe?: string; children: ComponentChildren }) {
  return (
    <div class="painel indicador">
      <div class="rotulo">{rotulo}</div>
      <div class={`valor ${classe}`}>{children}</div>
    </div>
  );
}
