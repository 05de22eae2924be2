import type { ComponentChildren } from 'preact';

// Rótulo pequeno acima do controle (o rótulo não é ligado ao controle).
export function Campo({ rotulo, children }: { rotulo: string; children: ComponentChildren }) {
  return (
    <div class="campo">
      <label>{rotulo}</label>
      {children}
    </div>
  );
}
