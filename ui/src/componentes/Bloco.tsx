import type { ComponentChildren } from 'preact';

type Tipo = 'erro' | 'aviso' | 'ok';

// Bloco de mensagem anunciado por leitores de tela: um erro na hora (alert); aviso e sucesso
// sem interromper (status).
export function Bloco({ tipo, classe, children }: { tipo: Tipo; classe?: string; children: ComponentChildren }) {
  return (
    <div class={classe === undefined ? tipo : `${tipo} ${classe}`} role={tipo === 'erro' ? 'alert' : 'status'}>
      {children}
    </div>
  );
}
