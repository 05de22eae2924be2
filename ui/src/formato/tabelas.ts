// Tabelas fixas da interface.
export const NOMES_MESES = [
  'Janeiro', 'Fevereiro', 'Março', 'Abril', 'Maio', 'Junho',
  'Julho', 'Agosto', 'Setembro', 'Outubro', 'Novembro', 'Dezembro',
] as const;

export const MESES_CURTOS = ['Jan', 'Fev', 'Mar', 'Abr', 'Mai', 'Jun', 'Jul', 'Ago', 'Set', 'Out', 'Nov', 'Dez'] as const;

export const ROTULO_TIPO_CONTA = {
  banco: 'Conta bancária',
  carteira: 'Carteira / dinheiro',
  cartao: 'Cartão de crédito',
} as const;

export const PALETA = [
  '#2563eb', '#16a34a', '#dc2626', '#ea580c', '#ca8a04', '#9333ea',
  '#db2777', '#0891b2', '#4f46e5', '#64748b', '#0f766e', '#7c2d12',
] as const;

export const COR_PADRAO = {
  conta: '#2563eb',
  cartao: '#9333ea',
  categoriaSaida: '#dc2626',
  categoriaEntrada: '#16a34a',
  semCategoria: '#94a3b8',
} as const;
