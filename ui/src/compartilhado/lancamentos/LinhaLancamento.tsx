import type { JSX } from 'preact';
import { AcaoLinha } from '../../componentes/AcaoLinha';
import { memo } from '../../componentes/memo';
import { mostrarData, rotuloReferencia } from '../../formato/datas';
import { formatarDinheiro } from '../../formato/dinheiro';
import { COR_PADRAO } from '../../formato/tabelas';
import type { Lancamento } from '../../ponte/tipos';
import { partesRotulo, rotuloLancamento, valorComSinal } from './regras';

interface Props {
  l: Lancamento;
  // Conta vista: dá o sinal da transferência.
  conta?: number | null | undefined;
  // Sem a coluna da conta (os itens de uma fatura são todos do mesmo cartão).
  semConta?: boolean | undefined;
  // Posição na lista inteira, para leitores de tela quando só parte das linhas está no documento.
  indice?: number | undefined;
  // Recebem o lançamento da linha: funções estáveis deixam a linha sem redesenhar.
  aoEditar?: ((l: Lancamento) => void) | undefined;
  aoDuplicar?: ((l: Lancamento) => void) | undefined;
  aoExcluir?: ((l: Lancamento) => void) | undefined;
  // Linha que abre o lançamento em outro lugar (a busca): clique ou Enter, na ordem do Tab.
  aoAbrir?: ((l: Lancamento) => void) | undefined;
}

// Um clique num botão da linha não conta como clique na linha.
const so = (acao: (l: Lancamento) => void, l: Lancamento) => (e: JSX.TargetedMouseEvent<HTMLButtonElement>) => {
  e.stopPropagation();
  acao(l);
};

// Linha de lançamento das tabelas: data, rótulo, categoria, conta, valor e as ações dadas. Toda
// linha tem a mesma altura (duas linhas de texto), o que deixa a lista do mês desenhar só o que
// está à vista; a marca da parcela e a da fatura ficam fora do texto que pode cortar.
export const LinhaLancamento = memo(function LinhaLancamento(props: Props) {
  const { l, conta, semConta = false, indice, aoEditar, aoDuplicar, aoExcluir, aoAbrir } = props;
  const aoClicar = aoAbrir ?? aoEditar;
  const transferencia = l.tipo === 'transferencia';
  const semContexto = conta === undefined || conta === null;
  const v = valorComSinal(l, conta);
  const { texto, parcela } = partesRotulo(l);
  const temAcoes = aoEditar !== undefined || aoDuplicar !== undefined || aoExcluir !== undefined;
  const contaTexto = transferencia ? `${l.conta_nome} → ${l.conta_destino_nome ?? ''}` : l.conta_nome;
  const fatura = !transferencia && l.fatura_ref !== null ? `Fatura ${rotuloReferencia(l.fatura_ref)}` : null;
  return (
    <tr
      class={aoClicar ? 'linha-lanc clicavel' : 'linha-lanc'}
      title={aoAbrir ? 'Abrir no mês' : aoEditar ? 'Clique para editar' : undefined}
      aria-rowindex={indice}
      tabIndex={aoAbrir ? 0 : undefined}
      onClick={aoClicar && (() => aoClicar(l))}
      onKeyDown={aoAbrir && ((e) => e.key === 'Enter' && aoAbrir(l))}
    >
      <td class="col-data">{mostrarData(l.data)}</td>
      <td class="col-texto">
        <div class="rotulo-lanc" title={rotuloLancamento(l)}>
          <span class="duas-linhas">{texto}</span>
          {/* O espaço não ocupa lugar entre os itens da linha flexível; deixa o texto "Mercado (2/10)". */}
          {parcela !== null && ' '}
          {parcela !== null && <span class="parcela">{parcela}</span>}
        </div>
      </td>
      <td class="col-etiqueta">
        {transferencia ? (
          <span class="etiqueta">⇄ Transferência</span>
        ) : (
          <span class="etiqueta" title={l.categoria_nome ?? undefined}>
            <span class="bolinha" style={{ background: l.categoria_cor ?? COR_PADRAO.semCategoria }} />
            <span class="duas-linhas">{l.categoria_nome ?? 'Sem categoria'}</span>
          </span>
        )}
      </td>
      {!semConta && (
        <td class="suave col-conta">
          <div class={fatura === null ? 'duas-linhas' : 'cortado'} title={contaTexto}>
            {contaTexto}
          </div>
          {fatura !== null && <div class="pequeno sem-quebra">{fatura}</div>}
        </td>
      )}
      <td class={`col-valor valor-lanc ${transferencia && semContexto ? '' : v > 0 ? 'pos' : 'neg'}`}>
        {transferencia && semContexto ? formatarDinheiro(l.valor) : formatarDinheiro(v)}
      </td>
      {temAcoes && (
        <td class="acoes col-acoes">
          {aoEditar && <AcaoLinha rotulo="Editar" icone="✎" aoClicar={so(aoEditar, l)} />}
          {aoDuplicar && (
            <AcaoLinha
              rotulo="Duplicar"
              icone="⧉"
              dica="Abre um novo lançamento igual a este para você revisar"
              aoClicar={so(aoDuplicar, l)}
            />
          )}
          {aoExcluir && <AcaoLinha rotulo="Excluir" icone="✕" perigo aoClicar={so(aoExcluir, l)} />}
        </td>
      )}
    </tr>
  );
});
