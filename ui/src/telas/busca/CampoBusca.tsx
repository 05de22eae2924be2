import { useEffect, useRef } from 'preact/hooks';

interface Props {
  texto: string;
  mudar: (texto: string) => void;
  // A pessoa quer os resultados (digitou, apertou Enter ou o atalho): a moldura os mostra.
  aoBuscar: () => void;
}

// Onde "/" é um caractere digitado, não o atalho.
function digitando(alvo: EventTarget | null): boolean {
  const el = alvo as HTMLElement | null;
  return el !== null && (el.isContentEditable || ['INPUT', 'TEXTAREA', 'SELECT'].includes(el.tagName));
}

// O campo de busca da moldura, alcançável de qualquer seção por Ctrl+F ou "/" (fora de um
// campo e sem diálogo aberto, que tem o foco para si).
export function CampoBusca({ texto, mudar, aoBuscar }: Props) {
  const campo = useRef<HTMLInputElement>(null);
  useEffect(() => {
    const tecla = (e: KeyboardEvent) => {
      const ctrlF = (e.ctrlKey || e.metaKey) && !e.altKey && e.key.toLowerCase() === 'f';
      const barra = e.key === '/' && !e.ctrlKey && !e.metaKey && !e.altKey && !digitando(e.target);
      if (!(ctrlF || barra) || document.querySelector('[role="dialog"]')) return;
      e.preventDefault();
      campo.current?.focus();
      campo.current?.select();
      aoBuscar();
    };
    window.addEventListener('keydown', tecla);
    return () => window.removeEventListener('keydown', tecla);
  }, [aoBuscar]);
  return (
    <div class="busca-moldura" role="search">
      <input
        ref={campo}
        type="search"
        aria-label="Buscar lançamentos"
        placeholder="Buscar lançamentos"
        aria-keyshortcuts="Control+F /"
        value={texto}
        onKeyDown={(e) => e.key === 'Enter' && aoBuscar()}
        onInput={(e) => {
          mudar(e.currentTarget.value);
          aoBuscar();
        }}
      />
    </div>
  );
}
