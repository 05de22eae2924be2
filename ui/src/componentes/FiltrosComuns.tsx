// Os filtros que as listas de lançamentos dividem (o mês e a busca em toda a história): conta,
// categoria e tipo, cada um um select com "todos" no topo.
import type { TipoLancamento } from '../ponte/tipos';

const TIPOS = [
  ['', 'Todos os tipos'],
  ['entrada', 'Entradas'],
  ['saida', 'Saídas'],
  ['transferencia', 'Transferências'],
] as const;

const numeroOuNulo = (v: string) => (v === '' ? null : Number(v));

interface PropsNomeados {
  rotulo: 'Conta' | 'Categoria';
  todos: string;
  itens: readonly { id: number; nome: string }[];
  valor: number | null;
  mudar: (id: number | null) => void;
}

// Uma conta ou uma categoria, ou nenhuma ("Todas as …").
export function FiltroNomeado({ rotulo, todos, itens, valor, mudar }: PropsNomeados) {
  return (
    <div class="filtro">
      <select aria-label={rotulo} value={valor ?? ''} onChange={(e) => mudar(numeroOuNulo(e.currentTarget.value))}>
        <option value="">{todos}</option>
        {itens.map((c) => (
          <option key={c.id} value={c.id}>
            {c.nome}
          </option>
        ))}
      </select>
    </div>
  );
}

export function FiltroTipo({ valor, mudar }: { valor: TipoLancamento | ''; mudar: (t: TipoLancamento | '') => void }) {
  return (
    <div class="filtro">
      <select aria-label="Tipo" value={valor} onChange={(e) => mudar(e.currentTarget.value as TipoLancamento | '')}>
        {TIPOS.map(([v, rotulo]) => (
          <option key={v} value={v}>
            {rotulo}
          </option>
        ))}
      </select>
    </div>
  );
}
