// Conta fixa de exemplo para os testes das regras (não entra na página).
import type { Recorrencia } from '../../ponte/tipos';

export const aluguel: Recorrencia = {
  id: 7,
  tipo: 'saida',
  conta_id: 2,
  conta_nome: 'Banco',
  categoria_id: 3,
  categoria_nome: 'Casa',
  categoria_cor: '#123456',
  descricao: 'Aluguel',
  valor: 150000,
  dia: 31,
  ativa: true,
  vencimento: '2026-02-28',
  lancado_id: null,
  lancado_valor: null,
};
