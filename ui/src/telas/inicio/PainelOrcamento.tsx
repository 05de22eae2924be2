import { useComando } from '../../consulta';
import { primeiroDia, referencia, ultimoDia, type Mes } from '../../formato/datas';
import { formatarDinheiro } from '../../formato/dinheiro';
import { umaCasa } from '../../formato/percentual';
import type { Destino } from '../navegacao';
import { linhaEstouro, situacao } from './orcamento';
import { Painel } from './Painel';

// Quanto cada categoria com limite já gastou do mês; sem limite nenhum, nada aparece.
export function PainelOrcamento({ mes, irPara }: { mes: Mes; irPara: (d: Destino) => void }) {
  const orcamento = useComando('orcamento_mes', { referencia: referencia(mes) }).dados;
  if (!orcamento || orcamento.categorias.length === 0) return null;
  const estouro = linhaEstouro(orcamento.categorias);
  const restante = orcamento.limite_total - orcamento.gasto_total;
  const verRelatorio = () =>
    irPara({ secao: 'relatorios', aba: 'categorias', periodo: { inicio: primeiroDia(mes), fim: ultimoDia(mes) } });

  return (
    <Painel titulo="Orçamento do mês" classe="orcamento" link={['Ver por categoria', verRelatorio]}>
      <ul class="orcamento-lista">
        {orcamento.categorias.map((c) => (
          <li key={c.categoria_id} class={`orcamento-item faixa-${c.faixa}`}>
            <div class="linha pequeno">
              <span class="bolinha" style={{ background: c.cor }} />
              <span class="cortado" title={c.nome}>
                {c.nome}
              </span>
              <span class="espaco" />
              <span class="sem-quebra">
                <b>{formatarDinheiro(c.gasto)}</b> de {formatarDinheiro(c.limite)}
              </span>
            </div>
            <div class="barra" aria-hidden="true">
              <div style={{ width: `${Math.min(100, c.percentual)}%` }} />
            </div>
            <div class="linha pequeno suave">
              <span class="situacao">{situacao(c)}</span>
              <span class="espaco" />
              <span class="percentual">{umaCasa(c.percentual)}%</span>
            </div>
          </li>
        ))}
      </ul>
      <div class="linha orcamento-total">
        <b>Total</b>
        <span class="espaco" />
        <span class="sem-quebra">
          <b>{formatarDinheiro(orcamento.gasto_total)}</b> de {formatarDinheiro(orcamento.limite_total)}
          {' · '}
          <span class={restante < 0 ? 'neg' : ''}>{situacao({ restante })}</span>
        </span>
      </div>
      {estouro && (
        <p class="neg pequeno estouro" role="status">
          {estouro}
        </p>
      )}
    </Painel>
  );
}
