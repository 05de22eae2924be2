// Lista longa numa tabela: só as linhas à vista (e uma folga) vão para o documento; duas linhas
// vazias, uma antes e outra depois, ocupam a altura das que faltam. Todas as linhas têm a mesma
// altura, medida na primeira desenhada, então a posição de cada uma é conta, não leiaute: um mês
// de mil lançamentos fica pronto, rolado até o fim, no tempo de umas trinta linhas.
import type { RefObject } from 'preact';
import { useLayoutEffect, useState } from 'preact/hooks';

export interface Faixa {
  inicio: number;
  fim: number;
  // Altura de uma linha, em pixels (0 antes da primeira medida).
  altura: number;
}

// Linhas desenhadas antes da primeira medida, e a folga de cada lado da parte à vista.
const PRIMEIRAS = 30;
const FOLGA = 10;

// As linhas de `de` a `ate` pixels (a contar do topo da primeira linha), com a folga.
export function faixaVisivel(total: number, altura: number, de: number, ate: number): { inicio: number; fim: number } {
  if (altura <= 0) return { inicio: 0, fim: Math.min(total, PRIMEIRAS) };
  const inicio = Math.min(total, Math.max(0, Math.floor(de / altura) - FOLGA));
  const fim = Math.min(total, Math.max(inicio, Math.ceil(ate / altura) + FOLGA));
  return { inicio, fim };
}

// `corpo` é o tbody, dentro do corpo de um diálogo ou da área de conteúdo da moldura, que é quem rola. `lista` é a lista
// desenhada: outra lista (outro mês, outro filtro) mede de novo.
export function useJanela(lista: readonly unknown[], corpo: RefObject<HTMLElement>): Faixa {
  const total = lista.length;
  const [faixa, setFaixa] = useState<Faixa>({ inicio: 0, fim: Math.min(total, PRIMEIRAS), altura: 0 });
  useLayoutEffect(() => {
    const el = corpo.current;
    const rolagem = el?.closest<HTMLElement>('.modal-corpo, .conteudo');
    if (!el || !rolagem) return;
    let altura = 0;
    const medir = () => {
      const linhas = el.querySelectorAll<HTMLElement>(':scope > tr:not(.espaco-janela)');
      if (linhas.length > 1) altura = linhas[1]!.offsetTop - linhas[0]!.offsetTop;
      else if (linhas.length === 1 && altura === 0) altura = linhas[0]!.offsetHeight;
      const topo = el.getBoundingClientRect().top - rolagem.getBoundingClientRect().top;
      const { inicio, fim } = faixaVisivel(total, altura, -topo, rolagem.clientHeight - topo);
      setFaixa((f) => (f.inicio === inicio && f.fim === fim && f.altura === altura ? f : { inicio, fim, altura }));
    };
    medir();
    rolagem.addEventListener('scroll', medir, { passive: true });
    window.addEventListener('resize', medir);
    return () => {
      rolagem.removeEventListener('scroll', medir);
      window.removeEventListener('resize', medir);
    };
    // Uma lista que chega depois de uma vazia só tem linhas para medir no desenho seguinte.
  }, [lista, faixa.fim === 0]);
  // Entre a lista nova e a medida (antes da pintura), a faixa velha não passa do fim da nova.
  return faixa.fim <= total ? faixa : { ...faixa, inicio: Math.min(faixa.inicio, total), fim: total };
}
