// O que a moldura mostra: uma seção ou os resultados da busca. O texto e os filtros da busca
// ficam aqui, guardados enquanto a pessoa vai a um mês e volta.
import { useCallback, useState } from 'preact/hooks';
import type { Lancamento } from '../ponte/tipos';
import { abertoDe, FILTRO_VAZIO, type FiltroBusca } from '../telas/busca/filtro';
import type { IdSecao, LancamentoAberto } from '../telas/secoes';

export interface Navegacao {
  secao: IdSecao;
  naBusca: boolean;
  filtro: FiltroBusca;
  // O lançamento aberto pela busca e quantas vezes se abriu um (cada vez a tela abre de novo).
  aberto: LancamentoAberto | undefined;
  vez: number;
  irPara: (secao: IdSecao) => void;
  buscar: () => void;
  mudarFiltro: (f: FiltroBusca) => void;
  abrir: (l: Lancamento) => void;
}

export function useNavegacao(): Navegacao {
  const [secao, setSecao] = useState<IdSecao>('inicio');
  const [naBusca, setNaBusca] = useState(false);
  const [filtro, mudarFiltro] = useState(FILTRO_VAZIO);
  const [aberto, setAberto] = useState<LancamentoAberto | undefined>(undefined);
  const [vez, setVez] = useState(0);
  const irPara = useCallback((s: IdSecao) => {
    setSecao(s);
    setNaBusca(false);
    setAberto(undefined);
  }, []);
  const buscar = useCallback(() => setNaBusca(true), []);
  const abrir = useCallback((l: Lancamento) => {
    setAberto(abertoDe(l));
    setVez((v) => v + 1);
    setSecao('lancamentos');
    setNaBusca(false);
  }, []);
  return { secao, naBusca, filtro, aberto, vez, irPara, buscar, mudarFiltro, abrir };
}
