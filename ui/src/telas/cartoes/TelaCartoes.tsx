import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import { useAcao } from '../../acao';
import { DialogoSimulacao } from '../../compartilhado/cartoes/DialogoSimulacao';
import { abertoCartao } from '../../compartilhado/cartoes/regras';
import { DialogoConta } from '../../compartilhado/contas/DialogoConta';
import { modeloConta } from '../../compartilhado/contas/regras';
import { DialogoLancamento } from '../../compartilhado/lancamentos/DialogoLancamento';
import { excluirLancamento } from '../../compartilhado/lancamentos/excluir';
import { LinhaLancamento } from '../../compartilhado/lancamentos/LinhaLancamento';
import { LinhaErro } from '../../componentes/LinhaErro';
import { Topo } from '../../componentes/Topo';
import { useComando } from '../../consulta';
import { hoje, mostrarData, rotuloReferencia } from '../../formato/datas';
import { formatarDinheiro } from '../../formato/dinheiro';
import { escreverCsv } from '../../formato/salvar_csv';
import { confirmar } from '../../ponte/caixas';
import { invocar } from '../../ponte/comandos';
import type { Conta, ContaIn, Fatura, Lancamento } from '../../ponte/tipos';
import { useSessao } from '../../sessao';
import type { PropsTela } from '../secoes';
import { DialogoPagamento } from './DialogoPagamento';
import { PainelCompromissos } from './PainelCompromissos';
import { cartaoMostrado, faturaEscolhida, nomeCsvFatura, planilhaFatura, ROTULO_STATUS } from './regras';

const Status = ({ f }: { f: Fatura }) => <span class={`status ${f.status}`}>{ROTULO_STATUS[f.status]}</span>;

function Cartao({ c, sel, aoEscolher }: { c: Conta; sel: boolean; aoEscolher: () => void }) {
  const aberto = abertoCartao(c);
  return (
    <button
      type="button"
      class={`cartao-visual${sel ? ' sel' : ''}${c.ativa ? '' : ' inativo'}`}
      style={{ background: c.cor }}
      aria-pressed={sel}
      onClick={aoEscolher}
    >
      <span class="nome cortado">{c.nome}</span>
      <span class="info">
        Fecha dia {c.dia_fechamento} · vence dia {c.dia_vencimento}
        <br />
        {c.limite > 0
          ? `Disponível ${formatarDinheiro(c.limite - aberto)} de ${formatarDinheiro(c.limite)}`
          : `Em aberto ${formatarDinheiro(aberto)}`}
      </span>
    </button>
  );
}

// Cartões como placas coloridas, as faturas do cartão mostrado e as compras de uma fatura.
export function TelaCartoes({ nome }: PropsTela) {
  const { contas, recarregar, novoLancamento } = useSessao();
  const cartoes = contas.filter((c) => c.tipo === 'cartao');
  const [escolhido, setEscolhido] = useState<number | null>(null);
  const cartao = cartaoMostrado(cartoes, escolhido);
  const [referencia, setReferencia] = useState<string | null>(null);
  const [aberta, setAberta] = useState<ContaIn | null>(null);
  const [pagando, setPagando] = useState<Fatura | null>(null);
  const [editando, setEditando] = useState<Lancamento | null>(null);
  const { erro: erroAcao, rodar } = useAcao();
  const [simulando, setSimulando] = useState(false);

  const consultaFaturas = useComando('faturas_listar', cartao ? { cartao: cartao.id } : null);
  const faturas = consultaFaturas.dados ?? [];
  // A cada lista nova, a escolhida fica se ainda existe; senão vale a regra da fatura a mostrar.
  useEffect(() => setReferencia((atual) => faturaEscolhida(faturas, atual)), [consultaFaturas.dados]);
  const fatura = faturas.find((f) => f.referencia === referencia);
  // A fatura escolhida fica à vista na lista que rola, mesmo anos abaixo das abertas.
  const rolagem = useRef<HTMLDivElement>(null);
  useEffect(() => rolagem.current?.querySelector('.selecionado')?.scrollIntoView({ block: 'nearest' }), [referencia]);
  const consultaItens = useComando(
    'fatura_itens',
    cartao && fatura ? { cartao: cartao.id, referencia: fatura.referencia } : null,
  );
  const itens = (fatura && consultaItens.dados) || [];

  const excluir = useCallback(
    (l: Lancamento) =>
      void rodar(async () => {
        if (await excluirLancamento(l)) recarregar();
      }),
    [rodar, recarregar],
  );

  const excluirCartao = (c: Conta) =>
    rodar(async () => {
      if (!(await confirmar(`Excluir o cartão "${c.nome}"?`))) return;
      await invocar('conta_excluir', { id: c.id });
      setEscolhido(null);
      recarregar();
    });

  const exportar = (c: Conta, f: Fatura) => rodar(() => escreverCsv(nomeCsvFatura(c, f.referencia), planilhaFatura(itens)));

  const depoisDeSalvar = (fechar: () => void) => () => {
    fechar();
    recarregar();
  };

  return (
    <>
      <Topo titulo={nome}>
        <button type="button" class="btn" onClick={() => setAberta(modeloConta('cartao'))}>
          + Novo cartão
        </button>
        {cartao && (
          <button type="button" class="btn primario" onClick={() => novoLancamento('saida')}>
            + Compra
          </button>
        )}
      </Topo>
      <LinhaErro msg={erroAcao || consultaFaturas.erro} />
      {cartao === undefined ? (
        <div class="painel vazio">
          Nenhum cartão cadastrado.
          <br />
          <br />
          <button type="button" class="btn primario" onClick={() => setAberta(modeloConta('cartao'))}>
            Cadastrar meu primeiro cartão
          </button>
        </div>
      ) : (
        <>
          <div class="grade g4 cartoes">
            {cartoes.map((c) => (
              <Cartao key={c.id} c={c} sel={c.id === cartao.id} aoEscolher={() => setEscolhido(c.id)} />
            ))}
          </div>
          <div class="faturas">
            <div class="painel lista-faturas">
              <div class="painel-titulo">
                <h2>Faturas</h2>
                <span>
                  <button type="button" class="btn mini" onClick={() => setAberta({ ...cartao })}>
                    Editar
                  </button>{' '}
                  <button type="button" class="btn mini perigo" onClick={() => void excluirCartao(cartao)}>
                    Excluir
                  </button>
                </span>
              </div>
              <div class="rolagem-faturas" ref={rolagem}>
                {faturas.map((f) => (
                  <button
                    key={f.referencia}
                    type="button"
                    class={`lista-item selecionavel${f.referencia === referencia ? ' selecionado' : ''}`}
                    aria-pressed={f.referencia === referencia}
                    onClick={() => setReferencia(f.referencia)}
                  >
                    <span>
                      {rotuloReferencia(f.referencia)}
                      <br />
                      <span class="suave pequeno">vence {mostrarData(f.vencimento)}</span>
                    </span>
                    <span class="espaco" />
                    <span class="direita">
                      <b>{formatarDinheiro(f.total)}</b>
                      <br />
                      <Status f={f} />
                    </span>
                  </button>
                ))}
              </div>
            </div>
            <div class="painel">
              {fatura && (
                <div class="cabecalho-fatura">
                  <div>
                    <h2>
                      Fatura de {rotuloReferencia(fatura.referencia)} <Status f={fatura} />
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
                  <button type="button" class="btn" onClick={() => void exportar(cartao, fatura)}>
                    Exportar
                  </button>
                  {fatura.total - fatura.pago > 0 && (
                    <button type="button" class="btn primario" onClick={() => setPagando(fatura)}>
                      Pagar fatura
                    </button>
                  )}
                </div>
              )}
              {itens.length === 0 ? (
                <div class="vazio">Nenhuma compra nesta fatura.</div>
              ) : (
                <table class="tabela">
                  <tbody>
                    {itens.map((l) => (
                      <LinhaLancamento
                        key={l.id}
                        l={l}
                        aoEditar={l.tipo === 'transferencia' ? undefined : setEditando}
                        aoExcluir={excluir}
                      />
                    ))}
                  </tbody>
                </table>
              )}
            </div>
          </div>
          <PainelCompromissos aoSimular={() => setSimulando(true)} />
        </>
      )}
      {simulando && cartao && (
        <DialogoSimulacao
          inicial={{ cartao_id: cartao.id, valor: '', parcelas: '1', data: hoje() }}
          aoFechar={() => setSimulando(false)}
          aoLancar={depoisDeSalvar(() => setSimulando(false))}
        />
      )}
      {aberta !== null && (
        <DialogoConta conta={aberta} aoFechar={() => setAberta(null)} aoSalvar={depoisDeSalvar(() => setAberta(null))} />
      )}
      {pagando !== null && cartao && (
        <DialogoPagamento
          cartao={cartao}
          fatura={pagando}
          aoFechar={() => setPagando(null)}
          aoSalvar={depoisDeSalvar(() => setPagando(null))}
        />
      )}
      {editando !== null && (
        <DialogoLancamento
          editar={editando}
          tipoInicial={editando.tipo}
          aoFechar={() => setEditando(null)}
          aoSalvar={depoisDeSalvar(() => setEditando(null))}
        />
      )}
    </>
  );
}
