import { SeletorMes } from '../../componentes/SeletorMes';
import type { Categoria, Conta } from '../../ponte/tipos';
import type { FiltrosLancamentos as Filtros } from './useLancamentos';

const TIPOS = [
  ['', 'Todos os tipos'],
  ['entrada', 'Entradas'],
  ['saida', 'Saídas'],
  ['transferencia', 'Transferências'],
] as const;

const numeroOuNulo = (v: string) => (v === '' ? null : Number(v));

interface Props {
  f: Filtros;
  contas: Conta[];
  categorias: Categoria[];
}

// O mês e os filtros da lista: conta, tipo, categoria e o texto da descrição.
export function FiltrosLancamentos({ f, contas, categorias }: Props) {
  return (
    <div class="filtros">
      <SeletorMes valor={f.mes} mudar={f.setMes} />
      <div class="filtro">
        <select aria-label="Conta" value={f.conta ?? ''} onChange={(e) => f.setConta(numeroOuNulo(e.currentTarget.value))}>
          <option value="">Todas as contas</option>
          {contas.map((c) => (
            <option key={c.id} value={c.id}>
              {c.nome}
            </option>
          ))}
        </select>
      </div>
      <div class="filtro">
        <select aria-label="Tipo" value={f.tipo} onChange={(e) => f.setTipo(e.currentTarget.value)}>
          {TIPOS.map(([valor, rotulo]) => (
            <option key={valor} value={valor}>
              {rotulo}
            </option>
          ))}
        </select>
      </div>
      <div class="filtro">
        <select
          aria-label="Categoria"
          value={f.categoria ?? ''}
          onChange={(e) => f.setCategoria(numeroOuNulo(e.currentTarget.value))}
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
        <input
          type="search"
          aria-label="Buscar descrição"
          placeholder="Buscar descrição..."
          value={f.texto}
          onInput={(e) => f.setTexto(e.currentTarget.value)}
        />
      </div>
    </div>
  );
}
