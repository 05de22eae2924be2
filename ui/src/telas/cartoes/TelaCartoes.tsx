import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import { useAcao } from '../../acao';
import { DialogoSimulacao } from '../../compartilhado/cartoes/DialogoSimulacao';
import { DialogoConta } from '../../compartilhado/contas/DialogoConta';
import { modeloConta } from '../../compartilhado/contas/regras';
import { DialogoLancamento } from '../../compartilhado/lancamentos/DialogoLancamento';
import { excluirLancamento } from '../../compartilhado/lancamentos/excluir';
import { LinhaLancamento } from '../../compartilhado/lancamentos/LinhaLancamento';
import { LinhaErro } from '../../componentes/LinhaErro';
import { Topo } from '../../componentes/Topo';
import { useComando, useComandoDe } from '../../consulta';
import { textoSobre } from '../../formato/cores';
import { hoje, mostrarData, rotuloReferencia } from '../../formato/datas';
import { formatarDinheiro } from '../../formato/dinheiro';
import { escreverCsv } from '../../formato/salvar_csv';
import { confirmar } from '../../ponte/caixas';
import { invocar } from '../../ponte/comandos';
import type { Conta, ContaIn, Fatura, Lancamento, LimiteCartao } from '../../ponte/tipos';
import { useSessao } from '../../sessao';
import type { PropsTela } from '../secoes';
import { DialogoPagamento } from './DialogoPagamento';
import { ListaFaturas } from './ListaFaturas';
import { PainelCompromissos } from './PainelCompromissos';
import { cartaoMostrado, faturaEscolhida, nomeCsvFatura, planilhaFatura } from './regras';
import { StatusFatura } from './StatusFatura';

const SEM_FATURAS: Fatura[] = [];

// A placa do cartão. O disponível (ou o que está em aberto, sem limite) é o do lado nativo, o
// mesmo dos compromissos e da simulação; o texto é claro ou escuro conforme a cor do cartão.
function Cartao({ c, limite, sel, aoEscolher }: { c: Conta; limite?: LimiteCartao | undefined; sel: boolean; aoEscolher: () => void }) {
  return (
    <button
      type="button"
      class={`cartao-visual${sel ? ' sel' : ''}${c.ativa ? '' : ' inativo'}`}
      style={{ background: c.cor, color: textoSobre(c.cor) }}
      aria-pressed={sel}
      onClick={aoEscolher}
    >
      <span class="nome cortado">{c.nome}</span>
      <span class="info">
        Fecha dia {c.dia_fechamento} · vence dia {c.dia_vencimento}
        <br />
        {limite &&
          (c.limite > 0
            ? `Disponível ${formatarDinheiro(limite.disponivel)} de ${formatarDinheiro(c.limite)}`
            : `Em aberto ${formatarDinheiro(limite.comprometido)}`)}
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
  const compromissos = useComando('compromissos_futuros', {});
  const limites = compromissos.dados?.cartoes ?? [];

  // Cada resposta diz de que pedido é: enquanto a do cartão (ou da fatura) novo não chega, nada
  // do anterior aparece com o nome do novo.
  const consultaFaturas = useComandoDe('faturas_listar', cartao ? { cartao: cartao.id } : null);
  const listadas = consultaFaturas.dados;
  const faturas = listadas ?? SEM_FATURAS;
  // A cada lista nova, a escolhida fica se ainda existe; senão vale a regra da fatura a mostrar.
  useEffect(() => {
    if (listadas) setReferencia((atual) => faturaEscolhida(listadas, atual));
  }, [listadas]);
  const fatura = faturas.find((f) => f.referencia === referencia);
  const consultaItens = useComandoDe(
    'fatura_itens',
    cartao && fatura ? { cartao: cartao.id, referencia: fatura.referencia } : null,
  );
  const itens = consultaItens.dados ?? [];

  // Depois de pagar, o botão que abriu o diálogo some: o foco vai ao título da fatura.
  const tituloFatura = useRef<HTMLHeadingElement>(null);
  const [pagamentos, setPagamentos] = useState(0);
  useEffect(() => {
    if (pagamentos > 0) tituloFatura.current?.focus();
  }, [pagamentos]);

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
          <>
            <button type="button" class="btn" title="Devolução de uma compra, creditada no cartão" onClick={() => novoLancamento('entrada', undefined, cartao.id)}>
              + Estorno
            </button>
            <button type="button" class="btn primario" onClick={() => novoLancamento('saida')}>
              + Compra
            </button>
          </>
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
              <Cartao
                key={c.id}
                c={c}
                limite={limites.find((l) => l.cartao_id === c.id)}
                sel={c.id === cartao.id}
                aoEscolher={() => setEscolhido(c.id)}
              />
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
              <ListaFaturas faturas={faturas} escolhida={referencia} escolher={setReferencia} rotulo={`Faturas do cartão ${cartao.nome}`} />
            </div>
            <div class="painel">
              {fatura && (
                <div class="cabecalho-fatura">
                  <div>
                    <h2 ref={tituloFatura} tabIndex={-1}>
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
                <table class="tabela lancamentos sem-conta">
                  <tbody>
                    {itens.map((l) => (
                      <LinhaLancamento
                        key={l.id}
                        l={l}
                        semConta
                        aoEditar={l.tipo === 'transferencia' ? undefined : setEditando}
                        aoExcluir={excluir}
                      />
                    ))}
                  </tbody>
                </table>
              )}
            </div>
          </div>
          <PainelCompromissos consulta={compromissos} aoSimular={() => setSimulando(true)} />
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
          aoSalvar={depoisDeSalvar(() => {
            setPagando(null);
            setPagamentos((n) => n + 1);
          })}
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
