import { modeloLancar } from '../../compartilhado/recorrentes/regras';
import { Indicador } from '../../componentes/Indicador';
import { LinhaErro } from '../../componentes/LinhaErro';
import { SeletorMes } from '../../componentes/SeletorMes';
import { Topo } from '../../componentes/Topo';
import { formatarDinheiro } from '../../formato/dinheiro';
import type { PropsTela } from '../navegacao';
import { DialogoRecorrencia } from './DialogoRecorrencia';
import { LinhaRecorrencia } from './LinhaRecorrencia';
import { useRecorrentes } from './useRecorrentes';

// Contas fixas do mês: quanto se espera, o que já foi lançado e o botão de lançar.
export function TelaRecorrentes({ nome }: PropsTela) {
  const t = useRecorrentes();
  const { lista, ind } = t;
  return (
    <>
      <Topo titulo={nome}>
        <SeletorMes valor={t.mes} mudar={t.setMes} />
        <button type="button" class="btn primario" onClick={t.nova}>
          + Nova conta fixa
        </button>
      </Topo>
      <p class="suave explicacao">
        Cadastre o que se repete todo mês (aluguel, internet, escola, salário). Elas não entram sozinhas no extrato:
        clique em <b>Lançar</b> para conferir o valor do mês e salvar.
      </p>
      <LinhaErro msg={t.erro} />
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
            {t.carregando ? 'Carregando...' : 'Nenhuma conta fixa cadastrada. Clique em “+ Nova conta fixa”.'}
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
                <LinhaRecorrencia
                  key={r.id}
                  r={r}
                  editar={() => t.setAberta({ ...r })}
                  excluir={() => t.excluir(r)}
                  lancar={() => t.novoLancamento(r.tipo, modeloLancar(r, t.mes))}
                />
              ))}
            </tbody>
          </table>
        )}
      </div>
      {t.aberta !== null && <DialogoRecorrencia r={t.aberta} aoFechar={() => t.setAberta(null)} aoSalvar={t.salvo} />}
    </>
  );
}
