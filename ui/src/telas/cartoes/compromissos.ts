// Regras puras do painel de compromissos: os cartões que aparecem, a geometria das barras
// empilhadas e as linhas da tabela mês a mês.
import type { CompromissoMes } from '../../ponte/tipos';

export interface CartaoLegenda {
  cartao_id: number;
  nome: string;
  cor: string;
}

// Os cartões com algo a pagar, na ordem de `ordem` (a das placas e da lista de contas).
export function cartoesDosMeses(meses: readonly CompromissoMes[], ordem: readonly { cartao_id: number }[]): CartaoLegenda[] {
  const vistos = new Map<number, CartaoLegenda>();
  for (const m of meses)
    for (const c of m.cartoes) if (!vistos.has(c.cartao_id)) vistos.set(c.cartao_id, { cartao_id: c.cartao_id, nome: c.nome, cor: c.cor });
  return ordem.flatMap((c) => vistos.get(c.cartao_id) ?? []);
}

// Desenho de 760 de largura, base em 190 (os rótulos dos meses ficam embaixo, fora dele); até
// 24 meses no gráfico (a tabela mostra todos).
export const GRAFICO_COMPROMISSOS = { largura: 760, base: 190, alturaMaxima: 180, meses: 24 } as const;

export interface Segmento {
  cartao_id: number;
  cor: string;
  y: number;
  altura: number;
}

export interface Barra {
  referencia: string;
  x: number;
  largura: number;
  centro: number;
  segmentos: Segmento[];
}

// Uma barra por mês, os cartões empilhados de baixo para cima; a vaga nunca passa de 1/12 da
// largura, para que poucos meses não virem barras enormes.
export function barrasCompromissos(meses: readonly CompromissoMes[]): Barra[] {
  const { largura, base, alturaMaxima, meses: limite } = GRAFICO_COMPROMISSOS;
  const mostrados = meses.slice(0, limite);
  const escala = Math.max(1, ...mostrados.map((m) => m.total));
  const vaga = largura / Math.max(12, mostrados.length);
  const larguraBarra = Math.min(28, vaga * 0.6);
  return mostrados.map((m, i) => {
    const centro = i * vaga + vaga / 2;
    let topo = base;
    const segmentos = m.cartoes.map((c) => {
      const altura = (c.valor / escala) * alturaMaxima;
      topo -= altura;
      return { cartao_id: c.cartao_id, cor: c.cor, y: topo, altura };
    });
    return { referencia: m.referencia, x: centro - larguraBarra / 2, largura: larguraBarra, centro, segmentos };
  });
}

// Valor de cada cartão da legenda no mês e a parte dele que já venceu (0 quando não deve nada).
export function valoresDoMes(mes: CompromissoMes, cartoes: readonly CartaoLegenda[]): { valor: number; vencido: number }[] {
  return cartoes.map((c) => {
    const achado = mes.cartoes.find((x) => x.cartao_id === c.cartao_id);
    return { valor: achado?.valor ?? 0, vencido: achado?.vencido ?? 0 };
  });
}

// Soma de cada cartão da legenda em todos os meses: o "Comprometido" da tabela de limites.
export function totaisPorCartao(meses: readonly CompromissoMes[], cartoes: readonly CartaoLegenda[]): number[] {
  const totais = cartoes.map(() => 0);
  for (const m of meses) valoresDoMes(m, cartoes).forEach((v, i) => (totais[i]! += v.valor));
  return totais;
}
