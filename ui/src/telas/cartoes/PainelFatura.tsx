import type { Ref } from 'preact';
import { LinhaLancamento } from '../../compartilhado/lancamentos/LinhaLancamento';
import { mostrarData, rotuloReferencia } from '../../formato/datas';
import { formatarDinheiro } from '../../formato/dinheiro';
import type { Conta, Fatura, Lancamento } from '../../ponte/tipos';
import { StatusFatura } from './StatusFatura';

interface Props {
  cartao: Conta;
  fatura: Fatura | undefined;
  itens: Lancamento[];
  titulo: Ref<HTMLHeadingElement>;
  exportar: (c: Conta, f: Fatura) => void;
  pagar: (f: Fatura) => void;
  editar: (l: Lancamento) => void;
  excluir: (l: Lancamento) => void;
}

// A fatura escolhida: cabeçalho com datas, total, exportação e pagamento; e as compras dela.
export function PainelFatura({ cartao, fatura, itens, titulo, exportar, pagar, editar, excluir }: Props) {
  return (
    <div class="painel">
      {fatura && (
        <div class="cabecalho-fatura">
          <div>
            <h2 ref={titulo} tabIndex={-1}>
              Fatura de {rotuloReferencia(fatura.referencia)} · {cartao.nome} <StatusFatura f={fatura} />
            </h2>
            <p class="suave pequeno">
              Fecha em {mostrarData(fatura.fechamento)} · vence em {mostrarData(fatura.vencimento)}
            </p>
          </div>
          <span class="espaco" />
          <div class="direita">
            <div class="total-fatura">{formatarDinheiro(fatura.total)}</div>
            {fatura.pago > 0 && <div class="pos pequeno">Pago {formatarDinheiro(fatura.pago)}</div>}
          </div>
          <button type="button" class="btn" onClick={() => exportar(cartao, fatura)}>
            Exportar
          </button>
          {fatura.total - fatura.pago > 0 && (
            <button type="button" class="btn primario" onClick={() => pagar(fatura)}>
              Pagar fatura
            </button>
          )}
        </div>
      )}
      {itens.length === 0 ? (
        <div class="vazio">Nenhuma compra nesta fatura.</div>
      ) : (
        <table class="tabela lancamentos sem-conta">
          <tbody>
            {itens.map((l) => (
              <LinhaLancamento
                key={l.id}
                l={l}
                semConta
                aoEditar={l.tipo === 'transferencia' ? undefined : editar}
                aoExcluir={excluir}
              />
            ))}
          </tbody>
        </table>
      )}
    </div>
  );
}
