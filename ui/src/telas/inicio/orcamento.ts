// Textos do orçamento do mês no Início: o que resta e a linha de quem passou do limite. Os
// números (gasto, restante, percentual) e a faixa de cor vêm prontos do lado nativo.
import { formatarDinheiro } from '../../formato/dinheiro';
import type { OrcamentoCategoria } from '../../ponte/tipos';

// "Restam R$ 20,00" ou "R$ 5,00 acima do limite".
export function situacao(c: Pick<OrcamentoCategoria, 'restante'>): string {
  return c.restante >= 0 ? `Restam ${formatarDinheiro(c.restante)}` : `${formatarDinheiro(-c.restante)} acima do limite`;
}

// Quem passou do limite e por quanto, numa frase; vazia quando ninguém passou.
export function linhaEstouro(categorias: readonly OrcamentoCategoria[]): string {
  const passaram = categorias.filter((c) => c.restante < 0).map((c) => `${c.nome} (${formatarDinheiro(-c.restante)} a mais)`);
  if (passaram.length === 0) return '';
  const lista = passaram.length === 1 ? passaram[0] : `${passaram.slice(0, -1).join(', ')} e ${passaram[passaram.length - 1]}`;
  return `${passaram.length === 1 ? 'Passou do limite' : 'Passaram do limite'}: ${lista}.`;
}
