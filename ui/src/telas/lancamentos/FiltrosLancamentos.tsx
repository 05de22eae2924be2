import { FiltroNomeado, FiltroTipo } from '../../componentes/FiltrosComuns';
import { SeletorMes } from '../../componentes/SeletorMes';
import type { Categoria, Conta } from '../../ponte/tipos';
import type { FiltrosLancamentos as Filtros } from './useLancamentos';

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
      <FiltroNomeado rotulo="Conta" todos="Todas as contas" itens={contas} valor={f.conta} mudar={f.setConta} />
      <FiltroTipo valor={f.tipo} mudar={f.setTipo} />
      <FiltroNomeado rotulo="Categoria" todos="Todas as categorias" itens={categorias} valor={f.categoria} mudar={f.setCategoria} />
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
