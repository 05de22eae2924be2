import { LinhaErro } from '../../componentes/LinhaErro';
import { Topo } from '../../componentes/Topo';
import { formatarDinheiro } from '../../formato/dinheiro';
import type { Lancamento } from '../../ponte/tipos';
import type { FiltroBusca } from './filtro';
import { FiltrosBusca } from './FiltrosBusca';
import { TabelaBusca } from './TabelaBusca';
import { useBusca } from './useBusca';

// Separador do resumo: espaço, espaço rígido, ponto médio, espaço rígido, espaço.
const SEP = ' \u00a0·\u00a0 ';

interface Props {
  filtro: FiltroBusca;
  mudar: (f: FiltroBusca) => void;
  aoAbrir: (l: Lancamento) => void;
}

const contagem = (n: number) =>
  n === 1 ? '1 lançamento encontrado' : `${n.toLocaleString('pt-BR')} lançamentos encontrados`;

// Resultados da busca em toda a história, com os filtros, a contagem e as duas somas. O texto
// fica no campo da moldura; filtros e texto ficam guardados na moldura enquanto um mês é visto.
export function TelaBusca({ filtro, mudar, aoAbrir }: Props) {
  const busca = useBusca(filtro);
  const vazio = busca.linhas.length === 0;
  return (
    <>
      <Topo titulo="Busca" />
      <LinhaErro msg={busca.erro} />
      <FiltrosBusca filtro={filtro} mudar={mudar} />
      <p class="resumo-busca" role="status">
        {busca.carregando && vazio ? (
          'Buscando...'
        ) : (
          <>
            {contagem(busca.encontrados)}
            {SEP}Entradas <span class="pos">{formatarDinheiro(busca.entradas)}</span>
            {SEP}Saídas <span class="neg">{formatarDinheiro(busca.saidas)}</span>
          </>
        )}
      </p>
      <div class="painel">
        {vazio ? (
          !busca.carregando && <div class="vazio">Nenhum lançamento encontrado.</div>
        ) : (
          <TabelaBusca linhas={busca.linhas} temMais={busca.temMais} aoFim={busca.mais} aoAbrir={aoAbrir} />
        )}
      </div>
    </>
  );
}
