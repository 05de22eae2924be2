// Contexto de sessão que a moldura principal oferece a todas as telas.
import { createContext } from 'preact';
import { useContext } from 'preact/hooks';
import type { Categoria, Conta, ModeloLancamento, TipoLancamento, Usuario } from './ponte/tipos';

export interface Sessao {
  usuario: Usuario;
  contas: Conta[];
  categorias: Categoria[];
  versao: number;
  recarregar: () => void;
  // `conta`: a conta (ou o cartão) já escolhida no diálogo, como no estorno da tela de cartões.
  novoLancamento: (tipo?: TipoLancamento, modelo?: ModeloLancamento, conta?: number) => void;
}

export const ContextoSessao = createContext<Sessao | null>(null);

export function useSessao(): Sessao {
  const sessao = useContext(ContextoSessao);
  if (sessao === null) throw new Error('tela fora da moldura principal');
  return sessao;
}
