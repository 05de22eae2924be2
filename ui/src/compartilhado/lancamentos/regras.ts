// Regras puras de um lançamento que várias telas usam: o rótulo, o valor com sinal e as parcelas
// digitadas no diálogo.
import { formatarDinheiro } from '../../formato/dinheiro';
import type { Lancamento } from '../../ponte/tipos';

type Rotulavel = Pick<Lancamento, 'descricao' | 'tipo' | 'categoria_nome' | 'parcela_num' | 'parcela_total'>;

// O texto e a marca da parcela separados: na linha da tabela o texto pode cortar, a marca não.
export function partesRotulo(l: Rotulavel): { texto: string; parcela: string | null } {
  const texto = l.descricao !== '' ? l.descricao : l.tipo === 'transferencia' ? 'Transferência' : (l.categoria_nome ?? '—');
  return { texto, parcela: l.parcela_total > 1 ? `(${l.parcela_num}/${l.parcela_total})` : null };
}

// "Mercado (2/10)"; sem descrição, "Transferência", a categoria ou "—".
export function rotuloLancamento(l: Rotulavel): string {
  const { texto, parcela } = partesRotulo(l);
  return parcela === null ? texto : `${texto} ${parcela}`;
}

export type ComSinal = Pick<Lancamento, 'tipo' | 'valor' | 'conta_destino_id'>;

// Visto de uma conta: a transferência entra no destino e sai da origem; sem conta, vale 0.
export function valorComSinal(l: ComSinal, conta?: number | null): number {
  if (l.tipo === 'entrada') return l.valor;
  if (l.tipo === 'saida') return -l.valor;
  if (conta === undefined || conta === null) return 0;
  return l.conta_destino_id === conta ? l.valor : -l.valor;
}

// Quantidade de parcelas digitada: vazio ou zero é 1, e nunca passa de 120.
export function numeroParcelas(texto: string): number {
  const n = Math.trunc(Number(texto));
  return Number.isFinite(n) ? Math.min(120, Math.max(1, n)) : 1;
}

// "10x de R$ 12,34" (parcela arredondada para baixo); o lado nativo é quem divide de fato.
export function dicaParcelas(parcelas: number, centavos: number | null, cartao: boolean): string {
  if (parcelas > 1 && centavos !== null && centavos !== 0)
    return `${parcelas}x de ${formatarDinheiro(Math.floor(centavos / parcelas))}`;
  return cartao ? 'À vista no cartão' : 'Pagamento único';
}
