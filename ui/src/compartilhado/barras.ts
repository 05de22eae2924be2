// Largura das barras de totais (Início e relatório por categoria).

// Fração de cada total em relação ao maior (o primeiro da lista).
export function fracoes(totais: readonly { total: number }[]): number[] {
  const maior = totais[0]?.total || 1;
  return totais.map((t) => t.total / maior);
}
