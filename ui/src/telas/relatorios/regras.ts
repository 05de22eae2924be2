// Regras puras dos relatórios: o acumulado do ano, a geometria do gráfico, as participações e as
// planilhas das três abas.
import { abertoCartao } from '../../compartilhado/cartoes/regras';
import type { Celula } from '../../formato/csv';
import { centavosParaTexto } from '../../formato/dinheiro';
import { umaCasa } from '../../formato/percentual';
import { NOMES_MESES, ROTULO_TIPO_CONTA } from '../../formato/tabelas';
import type { Conta, FluxoMes, TotalCategoria } from '../../ponte/tipos';

export interface LinhaFluxo extends FluxoMes {
  resultado: number;
  acumulado: number;
}

export function linhasFluxo(meses: readonly FluxoMes[]): LinhaFluxo[] {
  let acumulado = 0;
  return meses.map((m) => {
    const resultado = m.entradas - m.saidas;
    acumulado += resultado;
    return { ...m, resultado, acumulado };
  });
}

export function totaisFluxo(meses: readonly FluxoMes[]) {
  const entradas = meses.reduce((s, m) => s + m.entradas, 0);
  const saidas = meses.reduce((s, m) => s + m.saidas, 0);
  return { entradas, saidas, resultado: entradas - saidas };
}

// Desenho de 760 de largura: linha de base em 196, a barra mais alta chega a 10 do topo; os
// nomes dos meses ficam embaixo, fora do desenho, para não crescerem com a janela.
export const GRAFICO = { largura: 760, base: 196, alturaMaxima: 186 } as const;

export interface Barras {
  centro: number;
  entrada: { x: number; altura: number };
  saida: { x: number; altura: number };
}

export function barrasFluxo(meses: readonly FluxoMes[]): Barras[] {
  const escala = Math.max(1, ...meses.flatMap((m) => [m.entradas, m.saidas]));
  const vaga = GRAFICO.largura / 12;
  return meses.map((m, i) => {
    const centro = i * vaga + vaga / 2;
    return {
      centro,
      entrada: { x: centro - 17, altura: (m.entradas / escala) * GRAFICO.alturaMaxima },
      saida: { x: centro + 1, altura: (m.saidas / escala) * GRAFICO.alturaMaxima },
    };
  });
}

export function planilhaFluxo(meses: readonly FluxoMes[]): Celula[][] {
  const t = totaisFluxo(meses);
  return [
    ['Mês', 'Entradas', 'Saídas', 'Resultado', 'Acumulado'],
    ...linhasFluxo(meses).map((m) => [
      NOMES_MESES[m.mes - 1],
      centavosParaTexto(m.entradas),
      centavosParaTexto(m.saidas),
      centavosParaTexto(m.resultado),
      centavosParaTexto(m.acumulado),
    ]),
    ['Total', centavosParaTexto(t.entradas), centavosParaTexto(t.saidas), centavosParaTexto(t.resultado), ''],
  ];
}

// Participação com uma casa e vírgula: 12,5.
export function participacao(total: number, doPeriodo: number): string {
  return umaCasa(doPeriodo === 0 ? 0 : (total / doPeriodo) * 100);
}

export const totalPeriodo = (linhas: readonly TotalCategoria[]) => linhas.reduce((s, l) => s + l.total, 0);

export const nomeCsvCategorias = (tipo: string, inicio: string, fim: string) =>
  `${tipo === 'entrada' ? 'entradas' : 'gastos'}-por-categoria-${inicio}-a-${fim}.csv`;

export function planilhaCategorias(linhas: readonly TotalCategoria[]): Celula[][] {
  const total = totalPeriodo(linhas);
  return [
    ['Categoria', 'Lançamentos', 'Total', '%'],
    ...linhas.map((l) => [l.nome, l.quantidade, centavosParaTexto(l.total), participacao(l.total, total)]),
    ['Total', '', centavosParaTexto(total), '100'],
  ];
}

export interface Patrimonio {
  contas: Conta[];
  emContas: number;
  emAberto: number;
  liquido: number;
}

// Contas e cartões ativos; um cartão com crédito soma zero ao que está em aberto.
export function patrimonio(todas: readonly Conta[]): Patrimonio {
  const contas = todas.filter((c) => c.ativa);
  const emContas = contas.reduce((s, c) => (c.tipo === 'cartao' ? s : s + c.saldo_atual), 0);
  const emAberto = contas.reduce((s, c) => (c.tipo === 'cartao' ? s + abertoCartao(c) : s), 0);
  return { contas, emContas, emAberto, liquido: emContas - emAberto };
}

export function planilhaSaldos(contas: readonly Conta[]): Celula[][] {
  return [
    ['Conta', 'Tipo', 'Saldo hoje', 'Saldo previsto'],
    ...contas.map((c) => [c.nome, ROTULO_TIPO_CONTA[c.tipo], centavosParaTexto(c.saldo_atual), centavosParaTexto(c.saldo_previsto)]),
  ];
}
