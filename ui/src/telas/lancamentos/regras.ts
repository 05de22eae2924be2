// Regras puras da tela de lançamentos: totais, modelo de duplicata e a planilha do mês.
import { rotuloLancamento, valorComSinal, type ComSinal } from '../../compartilhado/lancamentos/regras';
import type { Celula } from '../../formato/csv';
import { mostrarData, referencia, type Mes } from '../../formato/datas';
import { centavosParaTexto } from '../../formato/dinheiro';
import type { Lancamento, ModeloLancamento } from '../../ponte/tipos';

export interface TotaisLista {
  entradas: number;
  saidas: number;
  resultado: number;
}

export function totaisLista(lista: readonly ComSinal[], conta?: number | null): TotaisLista {
  let entradas = 0;
  let saidas = 0;
  for (const l of lista) {
    const v = valorComSinal(l, conta);
    if (v > 0) entradas += v;
    else saidas -= v;
  }
  return { entradas, saidas, resultado: entradas - saidas };
}

// Um novo lançamento igual a este, com a data de hoje e sem as parcelas.
export function modeloDuplicado(l: Lancamento, hoje: string): ModeloLancamento {
  return {
    tipo: l.tipo,
    conta_id: l.conta_id,
    conta_destino_id: l.conta_destino_id,
    categoria_id: l.categoria_id,
    descricao: l.descricao,
    valor: l.valor,
    data: hoje,
  };
}

export const nomeCsvMes = (m: Mes) => `lancamentos-${referencia(m)}.csv`;

// Cabeçalho e uma linha por lançamento, como listados; a transferência sem conta no filtro sai
// com o valor positivo.
export function planilhaLancamentos(lista: readonly Lancamento[], conta?: number | null): Celula[][] {
  return [
    ['Data', 'Descrição', 'Tipo', 'Categoria', 'Conta', 'Conta destino', 'Valor'],
    ...lista.map((l) => {
      const v = valorComSinal(l, conta);
      return [
        mostrarData(l.data),
        rotuloLancamento(l),
        l.tipo,
        l.categoria_nome ?? '',
        l.conta_nome,
        l.conta_destino_nome ?? '',
        centavosParaTexto(v === 0 ? l.valor : v),
      ];
    }),
  ];
}
