// Regras puras da tela de contas fixas: indicadores, o modelo de uma nova e a troca de tipo.
import type { Categoria, Conta, Recorrencia, RecorrenciaIn } from '../../ponte/tipos';

export interface Indicadores {
  saidas: number;
  entradas: number;
  pendentes: number;
}

// Só as ativas contam: a soma prevista por mês e as que faltam lançar neste mês.
export function indicadores(lista: readonly Recorrencia[]): Indicadores {
  const r = { saidas: 0, entradas: 0, pendentes: 0 };
  for (const x of lista) {
    if (!x.ativa) continue;
    if (x.tipo === 'saida') r.saidas += x.valor;
    else r.entradas += x.valor;
    if (x.lancado_id === null) r.pendentes += 1;
  }
  return r;
}

// Uma conta fixa nova: saída no dia 10 na primeira conta ativa que não é cartão.
export function modeloRecorrencia(contas: readonly Conta[]): RecorrenciaIn {
  const conta = contas.find((c) => c.ativa && c.tipo !== 'cartao') ?? contas[0];
  return { id: null, tipo: 'saida', conta_id: conta?.id ?? 0, categoria_id: null, descricao: '', valor: 0, dia: 10, ativa: true };
}

// Trocar o tipo: a categoria fica só se for do novo tipo; uma entrada não cai num cartão.
export function trocarTipo(
  r: RecorrenciaIn,
  tipo: RecorrenciaIn['tipo'],
  contas: readonly Conta[],
  categorias: readonly Categoria[],
): RecorrenciaIn {
  const categoria = categorias.some((c) => c.id === r.categoria_id && c.tipo === tipo) ? r.categoria_id : null;
  const atual = contas.find((c) => c.id === r.conta_id);
  const semCartao = contas.find((c) => c.ativa && c.tipo !== 'cartao');
  const conta = tipo === 'entrada' && atual?.tipo === 'cartao' && semCartao ? semCartao.id : r.conta_id;
  return { ...r, tipo, categoria_id: categoria, conta_id: conta };
}
