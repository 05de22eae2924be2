import type { ComponentChildren } from 'preact';
import { useLayoutEffect, useRef } from 'preact/hooks';
import { focarTitulo } from './foco';
import { useIdUnico } from './id_unico';

// Diálogos abertos, do mais antigo ao mais novo: só o de cima responde ao teclado.
const abertos: object[] = [];

const FOCAVEIS =
  'a[href], button:not([disabled]), input:not([disabled]):not([type="hidden"]), select:not([disabled]), ' +
  'textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

function focaveis(caixa: HTMLElement): HTMLElement[] {
  return [...caixa.querySelectorAll<HTMLElement>(FOCAVEIS)].filter((el) => el.getClientRects().length > 0);
}

// Tab e Shift+Tab dão a volta dentro da caixa em vez de sair para a página por trás do fundo.
function prenderTab(caixa: HTMLElement, e: KeyboardEvent) {
  const lista = focaveis(caixa);
  const ativo = document.activeElement;
  const fora = !caixa.contains(ativo);
  if (lista.length === 0) {
    e.preventDefault();
    caixa.focus();
  } else if (e.shiftKey && (fora || ativo === lista[0] || ativo === caixa)) {
    e.preventDefault();
    lista[lista.length - 1].focus();
  } else if (!e.shiftKey && (fora || ativo === lista[lista.length - 1])) {
    e.preventDefault();
    lista[0].focus();
  }
}

interface Props {
  titulo: string;
  aoFechar: () => void;
  rodape?: ComponentChildren;
  // Mais largo, para tabelas dentro do diálogo.
  larga?: boolean;
  children?: ComponentChildren;
}

export function Modal({ titulo, aoFechar, rodape, larga = false, children }: Props) {
  const fechar = useRef(aoFechar);
  fechar.current = aoFechar;
  const caixa = useRef<HTMLDivElement>(null);
  const idTitulo = useIdUnico('titulo-modal');
  // Registrado junto com o desenho, para que um Escape logo depois de abrir já feche.
  useLayoutEffect(() => {
    const eu = {};
    abertos.push(eu);
    const quemAbriu = document.activeElement;
    const tecla = (e: KeyboardEvent) => {
      if (abertos[abertos.length - 1] !== eu) return;
      if (e.key === 'Escape') {
        e.preventDefault();
        fechar.current();
      } else if (e.key === 'Tab' && caixa.current) {
        prenderTab(caixa.current, e);
      }
    };
    window.addEventListener('keydown', tecla);
    // O navegador só honra autofocus ao carregar a página; num diálogo aberto depois, o foco vai à
    // mão: ao elemento marcado, ou à própria caixa.
    (caixa.current?.querySelector<HTMLElement>('[autofocus]') ?? caixa.current)?.focus();
    return () => {
      window.removeEventListener('keydown', tecla);
      abertos.splice(abertos.indexOf(eu), 1);
      // Ao fechar, o foco volta a quem abriu o diálogo; se ele saiu da página, ao título da seção.
      if (quemAbriu instanceof HTMLElement && quemAbriu.isConnected) quemAbriu.focus();
      else focarTitulo();
    };
  }, []);
  return (
    <div
      class="fundo-modal"
      onMouseDown={(e) => {
        if (e.target === e.currentTarget) aoFechar();
      }}
    >
      <div ref={caixa} class={larga ? 'modal larga' : 'modal'} role="dialog" aria-modal="true" aria-labelledby={idTitulo} tabIndex={-1}>
        <div class="modal-cab">
          <h2 id={idTitulo}>{titulo}</h2>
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
