// Lançamentos de exemplo para os testes das regras (não entra na página).
import type { Lancamento } from '../../ponte/tipos';

const base: Lancamento = {
  id: 1,
  tipo: 'saida',
  conta_id: 1,
  conta_nome: 'Banco',
  conta_destino_id: null,
  conta_destino_nome: null,
  categoria_id: null,
  categoria_nome: null,
  categoria_cor: null,
  descricao: '',
  valor: 1000,
  data: '2026-03-10',
  fatura_ref: null,
  parcela_num: 1,
  parcela_total: 1,
  grupo: null,
  parcelada: false,
};
export const lanc = (l: Partial<Lancamento>): Lancamento => ({ ...base, ...l });
export const transf = lanc({ tipo: 'transferencia', conta_id: 1, conta_destino_id: 2, conta_destino_nome: 'Carteira', valor: 5000 });
