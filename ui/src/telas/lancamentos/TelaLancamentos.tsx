import { Topo } from '../../componentes/Topo';
import { useSessao } from '../../sessao';
import type { PropsTela } from '../secoes';

// Lançamentos: por enquanto só o botão que pede o diálogo de novo lançamento à moldura.
export function TelaLancamentos({ nome }: PropsTela) {
  const { novoLancamento } = useSessao();
  return (
    <Topo titulo={nome}>
      <button type="button" class="btn primario" onClick={() => novoLancamento()}>
        + Novo lançamento
      </button>
    </Topo>
  );
}
