// Regras puras de uma conta fixa que o Início também usa: a situação no mês e o modelo do
// lançamento.
import { referencia, type Mes } from '../../formato/datas';
import type { ModeloLancamento, Recorrencia } from '../../ponte/tipos';

// O diálogo de lançamento abre com os valores da conta fixa e o vencimento do mês mostrado.
export function modeloLancar(r: Recorrencia, mes: Mes): ModeloLancamento {
  return {
    tipo: r.tipo,
    conta_id: r.conta_id,
    categoria_id: r.categoria_id,
    descricao: r.descricao,
    valor: r.valor,
    data: r.vencimento,
    recorrencia_id: r.id,
    recorrencia_ref: referencia(mes),
  };
}

export type Situacao = { tipo: 'lancada'; diferente: number | null } | { tipo: 'lancar' } | { tipo: 'pausada' };

// Lançada (com o valor lançado quando difere do previsto), a lançar, ou pausada.
export function situacao(r: Recorrencia): Situacao {
  if (r.lancado_id !== null)
    return { tipo: 'lancada', diferente: r.lancado_valor !== null && r.lancado_valor !== r.valor ? r.lancado_valor : null };
  return r.ativa ? { tipo: 'lancar' } : { tipo: 'pausada' };
}
