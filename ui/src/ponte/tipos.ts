// Registros que atravessam a ponte, com as chaves exatas do lado nativo.
export type TipoConta = 'banco' | 'carteira' | 'cartao';
export type TipoCategoria = 'entrada' | 'saida';
export type TipoLancamento = 'entrada' | 'saida' | 'transferencia';
export type StatusFatura = 'aberta' | 'fechada' | 'vencida' | 'paga';

export interface Usuario {
  id: number;
  nome: string;
  login: string;
  token?: string;
}

export interface ContaIn {
  id?: number | null;
  nome: string;
  tipo: TipoConta;
  saldo_inicial: number;
  limite: number;
  dia_fechamento?: number | null;
  dia_vencimento?: number | null;
  cor: string;
  ativa: boolean;
}

export interface Conta extends ContaIn {
  id: number;
  dia_fechamento: number | null;
  dia_vencimento: number | null;
  saldo_atual: number;
  saldo_previsto: number;
}

export interface CategoriaIn {
  id?: number | null;
  nome: string;
  tipo: TipoCategoria;
  cor: string;
}

export interface Categoria extends CategoriaIn {
  id: number;
}

export interface LancamentoIn {
  tipo: TipoLancamento;
  conta_id: number;
  conta_destino_id?: number | null;
  categoria_id?: number | null;
  descricao: string;
  valor: number;
  data: string;
  parcelas?: number | null;
  fatura_ref?: string | null;
  recorrencia_id?: number | null;
  recorrencia_ref?: string | null;
}

export interface LancamentoEdit {
  descricao: string;
  valor: number;
  data: string;
  categoria_id?: number | null;
  fatura_ref?: string | null;
  conta_id?: number | null;
  conta_destino_id?: number | null;
}

export interface Filtro {
  inicio?: string | null;
  fim?: string | null;
  conta_id?: number | null;
  categoria_id?: number | null;
  tipo?: string | null;
  texto?: string | null;
}

export interface Lancamento {
  id: number;
  tipo: TipoLancamento;
  conta_id: number;
  conta_nome: string;
  conta_destino_id: number | null;
  conta_destino_nome: string | null;
  categoria_id: number | null;
  categoria_nome: string | null;
  categoria_cor: string | null;
  descricao: string;
  valor: number;
  data: string;
  fatura_ref: string | null;
  parcela_num: number;
  parcela_total: number;
  grupo: string | null;
}

// Valores com que o diálogo de lançamento abre: duplicar, lançar conta fixa.
export interface ModeloLancamento {
  tipo: TipoLancamento;
  conta_id: number;
  conta_destino_id?: number | null;
  categoria_id: number | null;
  descricao: string;
  valor: number;
  data: string;
  recorrencia_id?: number;
  recorrencia_ref?: string;
}

export interface Fatura {
  referencia: string;
  total: number;
  pago: number;
  fechamento: string;
  vencimento: string;
  status: StatusFatura;
}

export interface PagamentoIn {
  cartao_id: number;
  conta_id: number;
  referencia: string;
  valor: number;
  data: string;
}

export interface RecorrenciaIn {
  id?: number | null;
  tipo: TipoCategoria;
  conta_id: number;
  categoria_id?: number | null;
  descricao: string;
  valor: number;
  dia: number;
  ativa: boolean;
}

export interface Recorrencia extends RecorrenciaIn {
  id: number;
  conta_nome: string;
  categoria_id: number | null;
  categoria_nome: string | null;
  categoria_cor: string | null;
  vencimento: string;
  lancado_id: number | null;
  lancado_valor: number | null;
}

export interface Totais {
  entradas: number;
  saidas: number;
}

export interface TotalCategoria {
  categoria_id: number | null;
  nome: string;
  cor: string;
  total: number;
  quantidade: number;
}

export interface FluxoMes {
  mes: number;
  entradas: number;
  saidas: number;
}

export interface BackupInfo {
  pasta: string | null;
  ultimo: string | null;
}
