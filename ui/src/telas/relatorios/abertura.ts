// Pedido de abrir os relatórios já na aba "Por categoria" num período (o link do orçamento do
// Início). Vale para a próxima abertura da tela, uma vez.
export interface Periodo {
  inicio: string;
  fim: string;
}

let pedido: Periodo | null = null;

export function pedirPorCategoria(periodo: Periodo) {
  pedido = periodo;
}

export function tomarPedido(): Periodo | null {
  const p = pedido;
  pedido = null;
  return p;
}
