import { useLayoutEffect, useRef } from 'preact/hooks';
import { useIdUnico } from '../../componentes/id_unico';
import { mostrarData, rotuloReferencia } from '../../formato/datas';
import { formatarDinheiro } from '../../formato/dinheiro';
import type { Fatura } from '../../ponte/tipos';
import { moverNaLista } from './regras';
import { StatusFatura } from './StatusFatura';

interface Props {
  faturas: readonly Fatura[];
  escolhida: string | null;
  escolher: (referencia: string) => void;
  rotulo: string;
}

// As faturas de um cartão como uma lista de escolha: uma parada só do Tab, as setas (Home, End,
// PageUp, PageDown) trocam a fatura mostrada. Anos de faturas rolam dentro da lista, e só ela
// rola para mostrar a escolhida: a página fica onde está.
export function ListaFaturas({ faturas, escolhida, escolher, rotulo }: Props) {
  const lista = useRef<HTMLDivElement>(null);
  const base = useIdUnico('fatura');
  const indice = faturas.findIndex((f) => f.referencia === escolhida);

  useLayoutEffect(() => {
    const caixa = lista.current;
    const item = caixa?.children[indice] as HTMLElement | undefined;
    if (!caixa || !item) return;
    const fimItem = item.offsetTop + item.offsetHeight;
    if (item.offsetTop < caixa.scrollTop) caixa.scrollTop = item.offsetTop;
    else if (fimItem > caixa.scrollTop + caixa.clientHeight) caixa.scrollTop = fimItem - caixa.clientHeight;
  }, [indice, faturas]);

  function tecla(e: KeyboardEvent) {
    const caixa = lista.current;
    const altura = (caixa?.firstElementChild as HTMLElement | null)?.offsetHeight ?? 0;
    const porPagina = caixa && altura > 0 ? Math.max(1, Math.floor(caixa.clientHeight / altura) - 1) : 5;
    const novo = moverNaLista(e.key, indice, faturas.length, porPagina);
    if (novo === null) return;
    e.preventDefault();
    if (novo !== indice) escolher(faturas[novo]!.referencia);
  }

  return (
    <div
      ref={lista}
      class="rolagem-faturas"
      role="listbox"
      tabIndex={0}
      aria-label={rotulo}
      aria-activedescendant={indice >= 0 ? `${base}-${indice}` : undefined}
      onKeyDown={tecla}
    >
      {faturas.map((f, i) => (
        <div
          key={f.referencia}
          id={`${base}-${i}`}
          role="option"
          aria-selected={i === indice}
          class={`lista-item selecionavel${i === indice ? ' selecionado' : ''}`}
          onClick={() => escolher(f.referencia)}
        >
          <span class="sem-quebra">
            {rotuloReferencia(f.referencia)}
            <br />
            <span class="suave pequeno">vence {mostrarData(f.vencimento)}</span>
          </span>
          <span class="espaco" />
          <span class="direita sem-quebra">
            <b>{formatarDinheiro(f.total)}</b>
            <br />
            <StatusFatura f={f} />
          </span>
        </div>
      ))}
    </div>
  );
}
