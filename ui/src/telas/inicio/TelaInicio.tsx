import { totalCompromissos } from '../../compartilhado/cartoes/regras';
import { Indicador } from '../../componentes/Indicador';
import { SeletorMes } from '../../componentes/SeletorMes';
import { Topo } from '../../componentes/Topo';
import { formatarDinheiro } from '../../formato/dinheiro';
import type { PropsTela } from '../navegacao';
import { Painel } from './Painel';
import { PainelContas, PainelFixas, PainelGastos, PainelUltimos, sinalCor } from './PaineisInicio';
import { PainelOrcamento } from './PainelOrcamento';
import { useInicio } from './useInicio';

// Painel de um mês: saldos, totais, gastos por categoria, atalhos, contas fixas e últimos
// lançamentos. Não muda nada: os botões pedem o diálogo de lançamento ou trocam de seção.
export function TelaInicio({ nome, irPara }: PropsTela) {
  const t = useInicio();
  const { totais, resumo, novoLancamento } = t;
  const resultado = totais.entradas - totais.saidas;
  const atalho = (texto: string, acao: () => void) => (
    <button type="button" class="btn" onClick={acao}>
      {texto}
    </button>
  );

  return (
    <>
      <Topo titulo={nome}>
        <SeletorMes valor={t.mes} mudar={t.setMes} />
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
          {formatarDinheiro(t.compromissos ? totalCompromissos(t.compromissos.meses) : 0)}
        </Indicador>
      </div>

      <PainelOrcamento mes={t.mes} irPara={irPara} />

      <div class="grade g3 paineis-inicio">
        <PainelContas resumo={resumo} verTodas={() => irPara('contas')} />
        <PainelGastos maiores={t.maiores} verRelatorios={() => irPara('relatorios')} />
        <Painel titulo="Atalhos">
          <div class="atalhos">
            {atalho('Registrar um gasto', () => novoLancamento('saida'))}
            {atalho('Registrar um recebimento', () => novoLancamento('entrada'))}
            {atalho('Transferir entre contas', () => novoLancamento('transferencia'))}
            {atalho('Ver faturas do cartão', () => irPara('cartoes'))}
            {atalho('Fazer backup', () => irPara('config'))}
          </div>
        </Painel>
      </div>

      {t.fixas.length > 0 && (
        <PainelFixas fixas={t.fixas} mes={t.mes} novoLancamento={novoLancamento} gerenciar={() => irPara('recorrentes')} />
      )}
      <PainelUltimos lancamentos={t.lancamentos} mesPorVir={t.mesPorVir} verTodos={() => irPara('lancamentos')} />
    </>
  );
}
