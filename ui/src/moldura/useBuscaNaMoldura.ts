// A busca na moldura: se os resultados estão à vista, e o texto e os filtros, guardados aqui
// enquanto a pessoa vai ao mês de um achado e volta.
import { useCallback, useState } from 'preact/hooks';
import { FILTRO_VAZIO } from '../telas/busca/filtro';

export function useBuscaNaMoldura() {
  const [naBusca, setNaBusca] = useState(false);
  const [filtro, mudarFiltro] = useState(FILTRO_VAZIO);
  const buscar = useCallback(() => setNaBusca(true), []);
  const sair = useCallback(() => setNaBusca(false), []);
  return { naBusca, filtro, mudarFiltro, buscar, sair };
}
export type BuscaNaMoldura = ReturnType<typeof useBuscaNaMoldura>;
