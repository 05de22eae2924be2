import type { JSX } from 'preact';
import { AcaoLinha } from '../../componentes/AcaoLinha';
import { memo } from '../../componentes/memo';
import { mostrarData, rotuloReferencia } from '../../formato/datas';
import { formatarDinheiro } from '../../formato/dinheiro';
import { COR_PADRAO } from '../../formato/tabelas';
import type { Lancamento } from '../../ponte/tipos';
import { rotuloLancamento, valorComSinal } from './regras';

interface Props {
  l: Lancamento;
  // Conta vista: dá o sinal da transferência.
  conta?: number | null | undefined;
  // Recebem o lançamento da linha: funções estáveis deixam a linha sem redesenhar.
  aoEditar?: ((l: Lancamento) => void) | undefined;
  aoDuplicar?: ((l: Lancamento) => void) | undefined;
  aoExcluir?: ((l: Lancamento) => void) | undefined;
}

// Um clique num botão da linha não conta como clique na linha.
const so = (acao: (l: Lancamento) => void, l: Lancamento) => (e: JSX.TargetedMouseEvent<HTMLButtonElement>) => {
  e.stopPropagation();
  acao(l);
};

// Linha de lançamento das tabelas: data, rótulo, categoria, conta, valor e as ações dadas.
export const LinhaLancamento = memo(function LinhaLancamento({ l, conta, aoEditar, aoDuplicar, aoExcluir }: Props) {
  const transferencia = l.tipo === 'transferencia';
  const semConta = conta === undefined || conta === null;
  const v = valorComSinal(l, conta);
  const rotulo = rotuloLancamento(l);
  const temAcoes = aoEditar !== undefined || aoDuplicar !== undefined || aoExcluir !== undefined;
  const contaTexto = transferencia ? `${l.conta_nome} → ${l.conta_destino_nome ?? ''}` : l.conta_nome;
  return (
    <tr
      class={aoEditar ? 'clicavel' : undefined}
      title={aoEditar ? 'Clique para editar' : undefined}
      onClick={aoEditar && (() => aoEditar(l))}
    >
      <td class="col-data">{mostrarData(l.data)}</td>
      <td class="encolhe col-texto">
        <div class="cortado" title={rotulo}>
          {rotulo}
        </div>
        {!transferencia && l.fatura_ref !== null && (
          <div class="suave pequeno cortado">Fatura {rotuloReferencia(l.fatura_ref)}</div>
        )}
      </td>
      <td class="encolhe col-etiqueta">
        {transferencia ? (
          <span class="etiqueta cortado">⇄ Transferência</span>
        ) : (
          <span class="etiqueta cortado" title={l.categoria_nome ?? undefined}>
            <span class="bolinha" style={{ background: l.categoria_cor ?? COR_PADRAO.semCategoria }} />
            {l.categoria_nome ?? 'Sem categoria'}
          </span>
        )}
      </td>
      <td class="suave encolhe col-conta">
        <div class="cortado" title={contaTexto}>
          {contaTexto}
        </div>
      </td>
      <td class={`direita valor-lanc ${transferencia && semConta ? '' : v > 0 ? 'pos' : 'neg'}`}>
        {transferencia && semConta ? formatarDinheiro(l.valor) : formatarDinheiro(v)}
      </td>
      {temAcoes && (
        <td class="acoes">
          {aoEditar && <AcaoLinha rotulo="Editar" icone="✎" aoClicar={so(aoEditar, l)} />}{' '}
          {aoDuplicar && (
            <AcaoLinha
              rotulo="Duplicar"
              icone="⧉"
              dica="Abre um novo lançamento igual a este para você revisar"
              aoClicar={so(aoDuplicar, l)}
            />
          )}{' '}
          {aoExcluir && <AcaoLinha rotulo="Excluir" icone="✕" perigo aoClicar={so(aoExcluir, l)} />}
        </td>
      )}
    </tr>
  );
});
