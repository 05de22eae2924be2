// Listas de escolha dos diálogos: a conta (o cartão com " (cartão)") e a categoria (com "Sem
// categoria"). Dentro de um Campo, que lhes dá o rótulo, ou com o próprio aria-label numa tabela.
import type { Categoria, Conta } from '../ponte/tipos';

export const nomeConta = (c: Conta) => (c.tipo === 'cartao' ? `${c.nome} (cartão)` : c.nome);

interface PropsConta {
  valor: number | null;
  mudar: (id: number) => void;
  contas: readonly Conta[];
  id?: string;
  'aria-labelledby'?: string;
}

export function EscolhaConta({ valor, mudar, contas, ...nome }: PropsConta) {
  return (
    <select {...nome} value={valor ?? ''} onChange={(e) => mudar(Number(e.currentTarget.value))}>
      {contas.map((c) => (
        <option key={c.id} value={c.id}>
          {nomeConta(c)}
        </option>
      ))}
    </select>
  );
}

interface PropsCategoria {
  valor: number | null;
  mudar: (id: number | null) => void;
  categorias: readonly Categoria[];
  id?: string;
  'aria-labelledby'?: string;
  'aria-label'?: string;
  disabled?: boolean;
}

export function EscolhaCategoria({ valor, mudar, categorias, ...nome }: PropsCategoria) {
  return (
    <select
      {...nome}
      value={valor ?? ''}
      onChange={(e) => mudar(e.currentTarget.value === '' ? null : Number(e.currentTarget.value))}
    >
      <option value="">Sem categoria</option>
      {categorias.map((c) => (
        <option key={c.id} value={c.id}>
          {c.nome}
        </option>
      ))}
    </select>
  );
}
