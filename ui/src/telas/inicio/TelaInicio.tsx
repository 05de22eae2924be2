import type { ComponentChildren } from 'preact';
import { useState } from 'preact/hooks';
import { fracoes } from '../../compartilhado/barras';
import { totalCompromissos } from '../../compartilhado/cartoes/regras';
import { LinhaLancamento } from '../../compartilhado/lancamentos/LinhaLancamento';
import { modeloLancar } from '../../compartilhado/recorrentes/regras';
import { Selo } from '../../compartilhado/recorrentes/Selo';
import { Indicador } from '../../componentes/Indicador';
import { SeletorMes } from '../../componentes/SeletorMes';
import { Topo } from '../../componentes/Topo';
import { useComando } from '../../consulta';
import { hoje, mesAtual, primeiroDia, referencia, ultimoDia } from '../../formato/datas';
import { formatarDinheiro } from '../../formato/dinheiro';
import { useSessao } from '../../sessao';
import type { PropsTela } from '../secoes';
import { Painel } from './Painel';
import { PainelOrcamento } from './PainelOrcamento';
import { resumoContas, ultimosAte } from './regras';

const sinalCor = (v: number) => (v < 0 ? 'neg' : '');

// Linha de painel: bolinha e nome à esquerda, o valor à direita; sem lugar, o valor desce.
function ItemValor({ cor, nome, children }: { cor: string; nome: string; children: ComponentChildren }) {
  return (
    <div class="lista-item item-valor">
      <span class="bolinha" style={{ background: cor }} />
      <span class="nome-item" title={nome}>
        {nome}
      </span>
      <span class="valor-item">{children}</span>
    </div>
  );
}

// Painel de um mês: saldos, totais, gastos por categoria, atalhos, contas fixas e últimos
// lançamentos. Não muda nada: os botões pedem o diálogo de lançamento ou trocam de seção.
export function TelaInicio({ nome, irPara }: PropsTela) {
  const { contas, novoLancamento } = useSessao();
  const [mes, setMes] = useState(mesAtual);
  const periodo = { inicio: primeiroDia(mes), fim: ultimoDia(mes) };
  // Cada parte se preenche quando a sua resposta chega; uma falha deixa o que estava.
  const totais = useComando('rel_totais', periodo).dados ?? { entradas: 0, saidas: 0 };
  const categorias = useComando('rel_categorias', { ...periodo, tipo: 'saida' }).dados ?? [];
  // Os últimos até hoje: parcelas de datas futuras não escondem o que foi lançado agora.
  const ateHoje = { ...periodo, fim: ultimosAte(periodo.fim, hoje()) };
  const lancamentos = useComando('lancamentos_listar', { f: ateHoje }).dados ?? [];
  const fixas = (useComando('recorrencias_listar', { referencia: referencia(mes) }).dados ?? []).filter((r) => r.ativa);
  const compromissos = useComando('compromissos_futuros', {}).dados;
  const resumo = resumoContas(contas);
  const resultado = totais.entradas - totais.saidas;
  const maiores = categorias.slice(0, 7);
  const partes = fracoes(maiores);

  return (
    <>
      <Topo titulo={nome}>
        <SeletorMes valor={mes} mudar={setMes} />
        <button type="button" class="btn" onClick={() => novoLancamento('entrada')}>
          + Entrada
        </button>
        <button type="button" class="btn primario" onClick={() => novoLancamento('saida')}>
          + Saída
        </button>
      </Topo>

      <div class="grade g5 indicadores-inicio">
        <Indicador rotulo="Saldo em contas hoje" classe={sinalCor(resumo.saldo)}>
          {formatarDinheiro(resumo.saldo)}
        </Indicador>
        <Indicador rotulo="Entradas do mês" classe="pos">
          {formatarDinheiro(totais.entradas)}
        </Indicador>
        <Indicador rotulo="Saídas do mês" classe="neg">
          {formatarDinheiro(totais.saidas)}
        </Indicador>
        <Indicador rotulo="Resultado do mês" classe={resultado >= 0 ? 'pos' : 'neg'}>
          {formatarDinheiro(resultado)}
        </Indicador>
        <Indicador rotulo="Parcelas futuras">
          {formatarDinheiro(compromissos ? totalCompromissos(compromissos.meses) : 0)}
        </Indicador>
      </div>

      <PainelOrcamento mes={mes} irPara={irPara} />

      <div class="grade g3 paineis-inicio">
        <Painel titulo="Contas" link={['Ver todas', () => irPara('contas')]}>
          {resumo.contas.map((c) => (
            <ItemValor key={c.id} cor={c.cor} nome={c.nome}>
              <b class={sinalCor(c.saldo_atual)}>{formatarDinheiro(c.saldo_atual)}</b>
            </ItemValor>
          ))}
          {resumo.cartoes.length > 0 && (
            <>
              <h3 class="subtitulo">Cartões</h3>
              {resumo.cartoes.map(({ conta, aberto }) => (
                <ItemValor key={conta.id} cor={conta.cor} nome={conta.nome}>
                  <span class="neg">{formatarDinheiro(aberto)}</span>
                </ItemValor>
              ))}
              <p class="suave pequeno">
                Total em aberto nos cartões (com parcelas futuras): {formatarDinheiro(resumo.abertoTotal)}
              </p>
            </>
          )}
        </Painel>

        <Painel titulo="Gastos por categoria" link={['Relatórios', () => irPara('relatorios')]}>
          {maiores.length === 0 ? (
            <p class="suave">Sem gastos neste mês.</p>
          ) : (
            maiores.map((c, i) => (
              <div key={c.categoria_id ?? `sem-${i}`} class="categoria-barra">
                <div class="linha pequeno">
                  <span class="cortado" title={c.nome}>
                    {c.nome}
                  </span>
                  <span class="espaco" />
                  <b class="sem-quebra">{formatarDinheiro(c.total)}</b>
                </div>
                <div class="barra">
                  <div style={{ width: `${(partes[i] ?? 0) * 100}%`, background: c.cor }} />
                </div>
              </div>
            ))
          )}
        </Painel>

        <Painel titulo="Atalhos">
          <div class="atalhos">
            <button type="button" class="btn" onClick={() => novoLancamento('saida')}>
              Registrar um gasto
            </button>
            <button type="button" class="btn" onClick={() => novoLancamento('entrada')}>
              Registrar um recebimento
            </button>
            <button type="button" class="btn" onClick={() => novoLancamento('transferencia')}>
              Transferir entre contas
            </button>
            <button type="button" class="btn" onClick={() => irPara('cartoes')}>
              Ver faturas do cartão
            </button>
            <button type="button" class="btn" onClick={() => irPara('config')}>
              Fazer backup
            </button>
          </div>
        </Painel>
      </div>

      {fixas.length > 0 && (
        <Painel titulo="Contas fixas deste mês" link={['Gerenciar', () => irPara('recorrentes')]}>
          {fixas.every((r) => r.lancado_id !== null) && <p class="pos pequeno">Tudo lançado neste mês. ✓</p>}
          {fixas.map((r) => (
            <div key={r.id} class="lista-item item-valor">
              <span class="suave col-dia">{r.vencimento.slice(8, 10) + '/' + r.vencimento.slice(5, 7)}</span>
              <span class="nome-item" title={r.descricao}>
                {r.descricao}
              </span>
              <span class="valor-item">
                <span class={r.tipo === 'entrada' ? 'pos' : 'neg'}>
                  {formatarDinheiro(r.tipo === 'entrada' ? r.valor : -r.valor)}
                </span>{' '}
                <Selo r={r} aoLancar={() => novoLancamento(r.tipo, modeloLancar(r, mes))} />
              </span>
            </div>
          ))}
        </Painel>
      )}

      <Painel titulo="Últimos lançamentos do mês" link={['Ver todos', () => irPara('lancamentos')]}>
        {lancamentos.length === 0 ? (
          <p class="vazio">
            {ateHoje.fim < ateHoje.inicio
              ? 'Nenhum lançamento até hoje neste mês.'
              : 'Nenhum lançamento neste mês. Clique em “+ Saída” ou “+ Entrada” para começar.'}
          </p>
        ) : (
          <table class="tabela lancamentos">
            <tbody>
              {lancamentos.slice(0, 8).map((l) => (
                <LinhaLancamento key={l.id} l={l} />
              ))}
            </tbody>
          </table>
        )}
      </Painel>
    </>
  );
}
