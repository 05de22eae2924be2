// Registros que atravessam a ponte: gerados do registro nativo (contrato.ts). Aqui só os
// nomes curtos que as telas usam e o que é só da interface.
import type { Conta, Fatura, Lancamento, RecorrenciaIn } from '#gerado/contrato';

export type * from '#gerado/contrato';

export type TipoConta = Conta['tipo'];
export type TipoCategoria = RecorrenciaIn['tipo'];
export type TipoLancamento = Lancamento['tipo'];
export type StatusFatura = Fatura['status'];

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
