import { useState } from 'preact/hooks';
import { useAcao } from '../../acao';
import { LinhaErro } from '../../componentes/LinhaErro';
import { RotulosGrafico } from '../../componentes/RotulosGrafico';
import { useComando } from '../../consulta';
import { formatarDinheiro } from '../../formato/dinheiro';
import { escreverCsv } from '../../formato/salvar_csv';
import { MESES_CURTOS, NOMES_MESES } from '../../formato/tabelas';
import { barrasFluxo, GRAFICO, linhasFluxo, planilhaFluxo, totaisFluxo } from './regras';

const corResultado = (v: number) => (v >= 0 ? 'pos' : 'neg');

// Entradas e saídas de cada mês de um ano: o gráfico de barras e a tabela com o acumulado.
export function AbaFluxo() {
  const [ano, setAno] = useState(() => new Date().getFullYear());
  const { erro: erroAcao, rodar } = useAcao();
  const consulta = useComando('rel_fluxo_anual', { ano });
  const meses = consulta.dados ?? [];
  const linhas = linhasFluxo(meses);
  const total = totaisFluxo(meses);
  const barras = barrasFluxo(meses);

  const exportar = () => rodar(() => escreverCsv(`fluxo-de-caixa-${ano}.csv`, planilhaFluxo(meses)));

  return (
    <>
      <LinhaErro msg={erroAcao || consulta.erro} />
      <h2 class="so-impressao titulo-impressao">Fluxo de caixa anual de {ano}</h2>
      <div class="painel">
        <div class="painel-titulo">
          <div class="seletor-mes seletor-ano">
            <button type="button" class="nao-imprimir" aria-label="Ano anterior" onClick={() => setAno(ano - 1)}>
              ‹
            </button>
            <span>{ano}</span>
            <button type="button" class="nao-imprimir" aria-label="Próximo ano" onClick={() => setAno(ano + 1)}>
              ›
            </button>
          </div>
          <span class="linha pequeno legenda">
            <span class="linha">
              <span class="bolinha" style={{ background: '#16a34a' }} /> Entradas
            </span>
            <span class="linha">
              <span class="bolinha" style={{ background: '#dc2626' }} /> Saídas
            </span>
          </span>
          <span class="espaco" />
          <button type="button" class="btn nao-imprimir" onClick={() => void exportar()}>
            Exportar Excel (CSV)
          </button>
        </div>
        <svg
          class="grafico"
          viewBox={`0 0 ${GRAFICO.largura} ${GRAFICO.base + 2}`}
          role="img"
          aria-label={`Entradas e saídas de ${ano}, mês a mês`}
        >
          <line x1={0} y1={GRAFICO.base} x2={GRAFICO.largura} y2={GRAFICO.base} stroke="#e3e7ef" />
          {barras.map((b, i) => {
            const m = meses[i]!;
            return (
              <g key={m.mes}>
                <title>
                  {`${NOMES_MESES[m.mes - 1]}: entradas ${formatarDinheiro(m.entradas)}, saídas ${formatarDinheiro(m.saidas)}`}
                </title>
                <rect x={b.entrada.x} y={GRAFICO.base - b.entrada.altura} width={16} height={b.entrada.altura} rx={3} fill="#16a34a" />
                <rect x={b.saida.x} y={GRAFICO.base - b.saida.altura} width={16} height={b.saida.altura} rx={3} fill="#dc2626" />
              </g>
            );
          })}
        </svg>
        <RotulosGrafico
          largura={GRAFICO.largura}
          rotulos={barras.map((b, i) => ({ x: b.centro, texto: MESES_CURTOS[meses[i]!.mes - 1]! }))}
        />
      </div>
      <div class="painel">
        <table class="tabela">
          <thead>
            <tr>
              <th>Mês</th>
              <th class="direita">Entradas</th>
              <th class="direita">Saídas</th>
              <th class="direita">Resultado</th>
              <th class="direita">Acumulado no ano</th>
            </tr>
          </thead>
          <tbody>
            {linhas.map((m) => (
              <tr key={m.mes}>
                <td>{NOMES_MESES[m.mes - 1]}</td>
                <td class="direita pos sem-quebra">{formatarDinheiro(m.entradas)}</td>
                <td class="direita neg sem-quebra">{formatarDinheiro(m.saidas)}</td>
                <td class={`direita sem-quebra ${corResultado(m.resultado)}`}>{formatarDinheiro(m.resultado)}</td>
                <td class={`direita sem-quebra ${m.acumulado < 0 ? 'neg' : ''}`}>{formatarDinheiro(m.acumulado)}</td>
              </tr>
            ))}
          </tbody>
          <tfoot>
            <tr>
              <td>Total {ano}</td>
              <td class="direita pos sem-quebra">{formatarDinheiro(total.entradas)}</td>
              <td class="direita neg sem-quebra">{formatarDinheiro(total.saidas)}</td>
              <td class={`direita sem-quebra ${corResultado(total.resultado)}`}>{formatarDinheiro(total.resultado)}</td>
              <td />
            </tr>
          </tfoot>
        </table>
      </div>
      <p class="suave pequeno">
        Transferências entre contas e pagamentos de fatura não entram no fluxo, porque a compra no cartão já foi contada
        como saída.
      </p>
    </>
  );
}
