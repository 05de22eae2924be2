// Regras puras de uma conta que o diálogo de conta usa, nas contas e nos cartões: o modelo de
// uma conta nova e o registro a salvar.
import { lerDinheiro } from '../../formato/dinheiro';
import type { ContaIn, TipoConta } from '../../ponte/tipos';

export function modeloConta(tipo: TipoConta): ContaIn {
  const cartao = tipo === 'cartao';
  return {
    id: null,
    nome: '',
    tipo,
    saldo_inicial: 0,
    limite: 0,
    dia_fechamento: cartao ? 1 : null,
    dia_vencimento: cartao ? 10 : null,
    cor: cartao ? '#9333ea' : '#2563eb',
    ativa: true,
  };
}

// O cartão não tem saldo inicial e a conta não tem limite; vazio vale zero. null: valor inválido.
export function contaParaSalvar(c: ContaIn, saldo: string, negativo: boolean, limite: string): ContaIn | null {
  const s = lerDinheiro(saldo === '' ? '0' : saldo);
  const l = lerDinheiro(limite === '' ? '0' : limite);
  if (s === null || l === null) return null;
  const cartao = c.tipo === 'cartao';
  return { ...c, saldo_inicial: cartao ? 0 : negativo ? -s : s, limite: cartao ? l : 0 };
}
