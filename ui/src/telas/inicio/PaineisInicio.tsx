// Os painéis do Início, cada um desenhando só o que recebe.
import type { ComponentChildren } from 'preact';
import { fracoes } from '../../compartilhado/barras';
import { LinhaLancamento } from '../../compartilhado/lancamentos/LinhaLancamento';
import { modeloLancar } from '../../compartilhado/recorrentes/regras';
import { Selo } from '../../compartilhado/recorrentes/Selo';
import type { Mes } from '../../formato/datas';
import { formatarDinheiro } from '../../formato/dinheiro';
import type { Lancamento, Recorrencia, TotalCategoria } from '../../ponte/tipos';
import type { Sessao } from '../../sessao';
import { Painel } from './Painel';
import type { Resumo } from './regras';

export const sinalCor = (v: number) => (v < 0 ? 'neg' : '');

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

export function PainelContas({ resumo, verTodas }: { resumo: Resumo; verTodas: () => void }) {
  return (
    <Painel titulo="Contas" link={['Ver todas', verTodas]}>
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
  );
}

export function PainelGastos({ maiores, verRelatorios }: { maiores: TotalCategoria[]; verRelatorios: () => void }) {
  const partes = fracoes(maiores);
  return (
    <Painel titulo="Gastos por categoria" link={['Relatórios', verRelatorios]}>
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
  );
}

interface PropsFixas {
  fixas: Recorrencia[];
  mes: Mes;
  novoLancamento: Sessao['novoLancamento'];
  gerenciar: () => void;
}

export function PainelFixas({ fixas, mes, novoLancamento, gerenciar }: PropsFixas) {
  return (
    <Painel titulo="Contas fixas deste mês" link={['Gerenciar', gerenciar]}>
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
  );
}

export function PainelUltimos(props: { lancamentos: Lancamento[]; mesPorVir: boolean; verTodos: () => void }) {
  const { lancamentos, mesPorVir, verTodos } = props;
  return (
    <Painel titulo="Últimos lançamentos do mês" link={['Ver todos', verTodos]}>
      {lancamentos.length === 0 ? (
        <p class="vazio">
          {mesPorVir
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
  );
}
