// Exclusão de um lançamento com as perguntas certas: numa compra parcelada, todas as parcelas ou
// só esta. Responde se algo foi excluído; uma falha do comando rejeita com o texto dele.
import { formatarDinheiro } from '../../formato/dinheiro';
import { confirmar } from '../../ponte/caixas';
import { invocar } from '../../ponte/comandos';
import type { Lancamento } from '../../ponte/tipos';
import { rotuloLancamento } from './regras';

export async function excluirLancamento(l: Lancamento): Promise<boolean> {
  let todas = false;
  if (l.parcelada) {
    todas = await confirmar(
      `"${l.descricao}" é uma compra parcelada (${l.parcela_num}/${l.parcela_total}).\n\n` +
        'Excluir TODAS as parcelas?\n(Escolha Cancelar para decidir excluir só esta.)',
      'Excluir parcelas',
    );
    if (!todas && !(await confirmar('Excluir somente esta parcela?'))) return false;
  } else if (!(await confirmar(`Excluir "${rotuloLancamento(l)}" de ${formatarDinheiro(l.valor)}?`))) {
    return false;
  }
  await invocar('lancamento_excluir', { id: l.id, todas });
  return true;
}
