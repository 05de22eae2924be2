import type { JSX } from 'preact';

interface PropsAcao {
  rotulo: string;
  icone: string;
  dica?: string;
  perigo?: boolean;
  aoClicar: (e: JSX.TargetedMouseEvent<HTMLButtonElement>) => void;
}

// Botão de ação da linha: o rótulo por extenso, ou só o ícone numa janela estreita (o nome do
// botão continua o rótulo).
export function AcaoLinha({ rotulo, icone, dica, perigo = false, aoClicar }: PropsAcao) {
  return (
    <button
      type="button"
      class={perigo ? 'btn mini perigo' : 'btn mini'}
      aria-label={rotulo}
      title={dica ?? rotulo}
      onClick={aoClicar}
    >
      <span class="acao-icone" aria-hidden="true">
        {icone}
      </span>
      <span class="acao-rotulo">{rotulo}</span>
    </button>
  );
}
