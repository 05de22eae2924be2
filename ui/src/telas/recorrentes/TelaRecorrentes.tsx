import type { JSX } from 'preact';
import { useState } from 'preact/hooks';
import { useAcao } from '../../acao';
import { modeloLancar } from '../../compartilhado/recorrentes/regras';
import { Selo } from '../../compartilhado/recorrentes/Selo';
import { AcaoLinha } from '../../componentes/AcaoLinha';
import { Indicador } from '../../componentes/Indicador';
import { LinhaErro } from '../../componentes/LinhaErro';
import { SeletorMes } from '../../componentes/SeletorMes';
import { Topo } from '../../componentes/Topo';
import { useComando } from '../../consulta';
import { mesAtual, mostrarData, referencia } from '../../formato/datas';
import { formatarDinheiro } from '../../formato/dinheiro';
import { COR_PADRAO } from '../../formato/tabelas';
import { confirmar } from '../../ponte/caixas';
import { invocar } from '../../ponte/comandos';
import type { Recorrencia, RecorrenciaIn } from '../../ponte/tipos';
import { useSessao } from '../../sessao';
import type { PropsTela } from '../secoes';
import { DialogoRecorrencia } from './DialogoRecorrencia';
import { indicadores, modeloRecorrencia } from './regras';

// Cliques no selo e nos botões não abrem o diálogo da linha.
const parar = (e: JSX.TargetedMouseEvent<HTMLTableCellElement>) => e.stopPropagation();

// Contas fixas do mês: quanto se espera, o que já foi lançado e o botão de lançar.
export function TelaRecorrentes({ nome }: PropsTela) {
  const { contas, recarregar, novoLancamento } = useSessao();
  const [mes, setMes] = useState(mesAtual);
  const [aberta, setAberta] = useState<RecorrenciaIn | null>(null);
  const { erro: erroAcao, rodar } = useAcao();
  const consulta = useComando('recorrencias_listar', { referencia: referencia(mes) });
  const lista = consulta.dados ?? [];
  const ind = indicadores(lista);

  const excluir = (r: Recorrencia) =>
    rodar(async () => {
      if (!(await confirmar(`Excluir a conta fixa "${r.descricao}"?\n\nOs lançamentos já feitos continuam no extrato.`)))
        return;
      await invocar('recorrencia_excluir', { id: r.id });
      recarregar();
    });

  return (
    <>
      <Topo titulo={nome}>
        <SeletorMes valor={mes} mudar={setMes} />
        <button type="button" class="btn primario" onClick={() => setAberta(modeloRecorrencia(contas))}>
          + Nova conta fixa
        </button>
      </Topo>
      <p class="suave explicacao">
        Cadastre o que se repete todo mês (aluguel, internet, escola, salário). Elas não entram sozinhas no extrato:
        clique em <b>Lançar</b> para conferir o valor do mês e salvar.
      </p>
      <LinhaErro msg={erroAcao || consulta.erro} />
      <div class="grade g3">
        <Indicador rotulo="Saídas fixas por mês" classe="neg">
          {formatarDinheiro(ind.saidas)}
        </Indicador>
        <Indicador rotulo="Entradas fixas por mês" classe="pos">
          {formatarDinheiro(ind.entradas)}
        </Indicador>
        <Indicador rotulo="Pendentes neste mês">{ind.pendentes}</Indicador>
      </div>
      <div class="painel">
        {lista.length === 0 ? (
          <div class="vazio">
            {consulta.dados === undefined ? 'Carregando...' : 'Nenhuma conta fixa cadastrada. Clique em “+ Nova conta fixa”.'}
          </div>
        ) : (
          <table class="tabela">
            <thead>
              <tr>
                <th>Vence</th>
                <th>Descrição</th>
                <th>Categoria</th>
                <th>Conta</th>
                <th class="direita">Valor</th>
                <th>Situação</th>
                <th />
              </tr>
            </thead>
            <tbody>
              {lista.map((r) => (
                <tr
                  key={r.id}
                  class={r.ativa ? 'clicavel' : 'clicavel pausada'}
                  title="Clique para editar"
                  onClick={() => setAberta({ ...r })}
                >
                  <td class="col-data">{mostrarData(r.vencimento)}</td>
                  <td class="encolhe col-texto">
                    <div class="cortado" title={r.descricao}>
                      {r.descricao}
                    </div>
                    <div class="suave pequeno sem-quebra">Todo dia {r.dia}</div>
                  </td>
                  <td class="encolhe col-etiqueta">
                    <span class="etiqueta cortado" title={r.categoria_nome ?? undefined}>
                      <span class="bolinha" style={{ background: r.categoria_cor ?? COR_PADRAO.semCategoria }} />
                      {r.categoria_nome ?? 'Sem categoria'}
                    </span>
                  </td>
                  <td class="suave encolhe col-conta">
                    <div class="cortado" title={r.conta_nome}>
                      {r.conta_nome}
                    </div>
                  </td>
                  <td class={`direita valor-lanc ${r.tipo === 'entrada' ? 'pos' : 'neg'}`}>
                    {formatarDinheiro(r.tipo === 'entrada' ? r.valor : -r.valor)}
                  </td>
                  <td class="col-situacao" onClick={parar}>
                    <Selo r={r} aoLancar={() => novoLancamento(r.tipo, modeloLancar(r, mes))} />
                  </td>
                  <td class="acoes" onClick={parar}>
                    <AcaoLinha rotulo="Editar" icone="✎" aoClicar={() => setAberta({ ...r })} />{' '}
                    <AcaoLinha rotulo="Excluir" icone="✕" perigo aoClicar={() => void excluir(r)} />
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
      </div>
      {aberta !== null && (
        <DialogoRecorrencia
          r={aberta}
          aoFechar={() => setAberta(null)}
          aoSalvar={() => {
            setAberta(null);
            recarregar();
          }}
        />
      )}
    </>
  );
}
