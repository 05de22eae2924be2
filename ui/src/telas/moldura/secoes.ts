export type IdSecao =
  | 'inicio'
  | 'lancamentos'
  | 'recorrentes'
  | 'contas'
  | 'cartoes'
  | 'categorias'
  | 'relatorios'
  | 'config'
  | 'ajuda'
  | 'sobre';

export const SECOES: readonly { id: IdSecao; nome: string; icone: string }[] = [
  { id: 'inicio', nome: 'Início', icone: '◧' },
  { id: 'lancamentos', nome: 'Lançamentos', icone: '⇅' },
  { id: 'recorrentes', nome: 'Contas fixas', icone: '↻' },
  { id: 'contas', nome: 'Contas e carteira', icone: '▤' },
  { id: 'cartoes', nome: 'Cartões de crédito', icone: '▭' },
  { id: 'categorias', nome: 'Categorias', icone: '◉' },
  { id: 'relatorios', nome: 'Relatórios', icone: '▥' },
  { id: 'config', nome: 'Configurações', icone: '⚙' },
  { id: 'ajuda', nome: 'Ajuda', icone: '?' },
  { id: 'sobre', nome: 'Sobre', icone: 'ⓘ' },
];
