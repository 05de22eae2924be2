import { EntradaDinheiro } from '../../componentes/EntradaDinheiro';
import { FiltroNomeado, FiltroTipo } from '../../componentes/FiltrosComuns';
import { useSessao } from '../../sessao';
import type { FiltroBusca } from './filtro';

interface Props {
  filtro: FiltroBusca;
  mudar: (f: FiltroBusca) => void;
}

// Os filtros ao lado do texto: conta, categoria, tipo, período e faixa de valor.
export function FiltrosBusca({ filtro, mudar }: Props) {
  const { contas, categorias } = useSessao();
  const por = <K extends keyof FiltroBusca>(k: K) => (v: FiltroBusca[K]) => mudar({ ...filtro, [k]: v });
  return (
    <div class="filtros">
      <FiltroNomeado rotulo="Conta" todos="Todas as contas" itens={contas} valor={filtro.conta} mudar={por('conta')} />
      <FiltroNomeado rotulo="Categoria" todos="Todas as categorias" itens={categorias} valor={filtro.categoria} mudar={por('categoria')} />
      <FiltroTipo valor={filtro.tipo} mudar={por('tipo')} />
      <div class="filtro">
        <input type="date" aria-label="De" title="De" value={filtro.inicio} onInput={(e) => por('inicio')(e.currentTarget.value)} />
      </div>
      <div class="filtro">
        <input type="date" aria-label="Até" title="Até" value={filtro.fim} onInput={(e) => por('fim')(e.currentTarget.value)} />
      </div>
      <div class="filtro filtro-valor">
        <EntradaDinheiro valor={filtro.minimo} mudar={por('minimo')} placeholder="Valor mínimo" aria-label="Valor mínimo" />
      </div>
      <div class="filtro filtro-valor">
        <EntradaDinheiro valor={filtro.maximo} mudar={por('maximo')} placeholder="Valor máximo" aria-label="Valor máximo" />
      </div>
    </div>
  );
}
