import { useEffect, useRef } from 'preact/hooks';
import { CabecaLista } from '../../compartilhado/lancamentos/CabecaLista';
import { LinhaLancamento } from '../../compartilhado/lancamentos/LinhaLancamento';
import { EspacoJanela } from '../../componentes/EspacoJanela';
import { useJanela } from '../../componentes/janela';
import type { Lancamento } from '../../ponte/tipos';

interface Props {
  linhas: Lancamento[];
  temMais: boolean;
  // Pede a página seguinte.
  aoFim: () => void;
  aoAbrir: (l: Lancamento) => void;
}

// Perto do fim do que já chegou, a página seguinte é pedida.
const ANTES_DO_FIM = 40;

// Os achados nas linhas da listagem, só as que estão à vista no documento.
export function TabelaBusca({ linhas, temMais, aoFim, aoAbrir }: Props) {
  const corpo = useRef<HTMLTableSectionElement>(null);
  const { inicio, fim, altura } = useJanela(linhas, corpo);
  useEffect(() => {
    if (temMais && fim + ANTES_DO_FIM >= linhas.length) aoFim();
  }, [fim, linhas.length, temMais]);
  return (
    <table class="tabela lancamentos" aria-rowcount={linhas.length + 1}>
      <CabecaLista comAcoes={false} />
      <tbody ref={corpo}>
        {inicio > 0 && <EspacoJanela altura={inicio * altura} colunas={5} />}
        {linhas.slice(inicio, fim).map((l, i) => (
          <LinhaLancamento key={l.id} l={l} indice={inicio + i + 2} aoAbrir={aoAbrir} />
        ))}
        {fim < linhas.length && <EspacoJanela altura={(linhas.length - fim) * altura} colunas={5} />}
      </tbody>
    </table>
  );
}
