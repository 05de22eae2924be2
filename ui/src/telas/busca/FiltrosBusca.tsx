import { EntradaDinheiro } from '../../componentes/EntradaDinheiro';
import type { TipoLancamento } from '../../ponte/tipos';
import { useSessao } from '../../sessao';
import type { FiltroBusca } from './filtro';

const TIPOS = [
  ['', 'Todos os tipos'],
  ['entrada', 'Entradas'],
  ['saida', 'Saídas'],
  ['transferencia', 'Transferências'],
] as const;

const numeroOuNulo = (v: string) => (v === '' ? null : Number(v));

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
      <div class="filtro">
        <select aria-label="Conta" value={filtro.conta ?? ''} onChange={(e) => por('conta')(numeroOuNulo(e.currentTarget.value))}>
          <option value="">Todas as contas</option>
          {contas.map((c) => (
            <option key={c.id} value={c.id}>
              {c.nome}
            </option>
          ))}
        </select>
      </div>
      <div class="filtro">
        <select
          aria-label="Categoria"
          value={filtro.categoria ?? ''}
          onChange={(e) => por('categoria')(numeroOuNulo(e.currentTarget.value))}
        >
          <option value="">Todas as categorias</option>
          {categorias.map((c) => (
            <option key={c.id} value={c.id}>
              {c.nome}
            </option>
          ))}
        </select>
      </div>
      <div class="filtro">
        <select aria-label="Tipo" value={filtro.tipo} onChange={(e) => por('tipo')(e.currentTarget.value as TipoLancamento | '')}>
          {TIPOS.map(([valor, rotulo]) => (
            <option key={valor} value={valor}>
              {rotulo}
            </option>
          ))}
        </select>
      </div>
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
