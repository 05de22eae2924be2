import type { JSX } from 'preact';
import { Bloco } from '../../componentes/Bloco';
import { Campo } from '../../componentes/Campo';
import { EntradaDinheiro } from '../../componentes/EntradaDinheiro';
import { EscolhaCategoria, EscolhaConta } from '../../componentes/Escolhas';
import { lerDinheiro } from '../../formato/dinheiro';
import { LIMITE_DESCRICAO } from '../../limites';
import type { TipoLancamento } from '../../ponte/tipos';
import { dicaParcelas } from './regras';
import type { EstadoLancamento } from './useLancamento';

const ROTULO_CONTA: Record<TipoLancamento, string> = { saida: 'Pago com', entrada: 'Entra em', transferencia: 'Sai de' };

const numeroOuNulo = (e: JSX.TargetedEvent<HTMLSelectElement>) =>
  e.currentTarget.value === '' ? null : Number(e.currentTarget.value);

// Conta de destino de uma transferência: qualquer ofertada menos a de origem.
function EscolhaDestino({ t }: { t: EstadoLancamento }) {
  return (
    <Campo rotulo="Vai para">
      <select value={t.destinoId ?? ''} onChange={(e) => t.setDestinoId(numeroOuNulo(e))}>
        <option value="">Escolha...</option>
        {t.ofertadas
          .filter((c) => c.id !== t.contaId)
          .map((c) => (
            <option key={c.id} value={c.id}>
              {c.nome}
            </option>
          ))}
      </select>
    </Campo>
  );
}

// Parcelas de uma saída nova, com a dica do valor de cada uma e, no cartão, o impacto nas faturas.
function Parcelas({ t }: { t: EstadoLancamento }) {
  return (
    <div class="campos-linha">
      <Campo rotulo="Parcelas">
        <input
          type="number"
          min={1}
          max={120}
          step={1}
          value={t.parcelas}
          onInput={(e) => t.setParcelas(e.currentTarget.value)}
        />
      </Campo>
      <p class="dica-parcelas suave">
        <span>{dicaParcelas(t.numParcelas, lerDinheiro(t.valor), t.cartao)}</span>
        {t.cartao && (
          <button type="button" class="btn link" onClick={() => t.setVendoImpacto(true)}>
            Ver impacto nas faturas
          </button>
        )}
      </p>
    </div>
  );
}

// Os campos do diálogo de lançamento; o que aparece depende do tipo e de ser novo ou edição.
export function CamposLancamento({ t, novo }: { t: EstadoLancamento; novo: boolean }) {
  const { tipo, contaId } = t;
  return (
    <>
      <div class="campos-linha">
        <Campo rotulo={tipo === 'saida' && t.numParcelas > 1 ? 'Valor total da compra (R$)' : 'Valor (R$)'}>
          <EntradaDinheiro valor={t.valor} mudar={t.setValor} autoFocus />
        </Campo>
        <Campo rotulo={tipo === 'saida' && t.cartao ? 'Data da compra' : 'Data'}>
          <input type="date" required value={t.data} onInput={(e) => t.setData(e.currentTarget.value)} />
        </Campo>
      </div>
      <Campo rotulo="Descrição">
        <input
          type="text"
          value={t.descricao}
          maxLength={LIMITE_DESCRICAO}
          placeholder={t.estorno ? 'Ex.: Estorno da compra' : t.aba.exemplo}
          onInput={(e) => t.setDescricao(e.currentTarget.value)}
        />
      </Campo>
      <div class="campos-linha">
        <Campo rotulo={t.estorno ? 'Cartão' : ROTULO_CONTA[tipo]}>
          <EscolhaConta
            valor={contaId}
            mudar={t.setContaId}
            contas={t.ofertadas.filter((c) => tipo !== 'entrada' || c.tipo !== 'cartao' || c.id === contaId)}
          />
        </Campo>
        {tipo === 'transferencia' ? (
          <EscolhaDestino t={t} />
        ) : (
          <Campo rotulo="Categoria">
            <EscolhaCategoria valor={t.categoria} mudar={t.setCategoriaId} categorias={t.escolhas} />
          </Campo>
        )}
      </div>
      {novo && tipo === 'saida' && <Parcelas t={t} />}
      {novo && tipo === 'transferencia' && t.destino?.tipo === 'cartao' && (
        <Bloco tipo="aviso">
          Para pagar fatura, use a tela <b>Cartões de crédito</b>, que já escolhe a fatura certa.
        </Bloco>
      )}
    </>
  );
}
