import type { ComponentChildren } from 'preact';
import { useLayoutEffect, useRef } from 'preact/hooks';

// Diálogos abertos, do mais antigo ao mais novo: só o de cima responde ao Escape.
const abertos: object[] = [];

interface Props {
  titulo: string;
  aoFechar: () => void;
  rodape?: ComponentChildren;
  children?: ComponentChildren;
}

export function Modal({ titulo, aoFechar, rodape, children }: Props) {
  const fechar = useRef(aoFechar);
  fechar.current = aoFechar;
  const caixa = useRef<HTMLDivElement>(null);
  // Registrado junto com o desenho, para que um Escape logo depois de abrir já feche.
  useLayoutEffect(() => {
    const eu = {};
    abertos.push(eu);
    const tecla = (e: KeyboardEvent) => {
      if (e.key === 'Escape' && abertos[abertos.length - 1] === eu) {
        e.preventDefault();
        fechar.current();
      }
    };
    window.addEventListener('keydown', tecla);
    // O navegador só honra autofocus ao carregar a página; num diálogo aberto depois, o foco vai à mão.
    caixa.current?.querySelector<HTMLElement>('[autofocus]')?.focus();
    return () => {
      window.removeEventListener('keydown', tecla);
      abertos.splice(abertos.indexOf(eu), 1);
    };
  }, []);
  return (
    <div
      class="fundo-modal"
      onMouseDown={(e) => {
        if (e.target === e.currentTarget) aoFechar();
      }}
    >
      <div ref={caixa} class="modal" role="dialog" aria-modal="true" aria-label={titulo}>
        <div class="modal-cab">
          <h2>{titulo}</h2>
          <button type="button" class="fechar" title="Fechar" onClick={aoFechar}>
            ×
          </button>
        </div>
        <div class="modal-corpo">{children}</div>
        {rodape !== undefined && <div class="modal-rodape">{rodape}</div>}
      </div>
    </div>
  );
}

interface RodapeProps {
  form: string;
  rotulo: string;
  aoCancelar: () => void;
  desativado?: boolean;
}

// Rodapé de um diálogo com formulário: "Cancelar" primeiro, o envio por último, ligado ao form pelo id.
export function RodapeFormulario({ form, rotulo, aoCancelar, desativado = false }: RodapeProps) {
  return (
    <>
      <button type="button" class="btn" onClick={aoCancelar}>
        Cancelar
      </button>
      <button type="submit" form={form} class="btn primario" disabled={desativado}>
        {rotulo}
      </button>
    </>
  );
}
