import { totalCompromissos } from '../../compartilhado/cartoes/regras';
import { LinhaErro } from '../../componentes/LinhaErro';
import { RotulosGrafico } from '../../componentes/RotulosGrafico';
import type { Consulta } from '../../consulta';
import { rotuloReferencia } from '../../formato/datas';
import { formatarDinheiro } from '../../formato/dinheiro';
import { MESES_CURTOS } from '../../formato/tabelas';
import type { Compromissos } from '../../ponte/tipos';
import { barrasCompromissos, cartoesDosMeses, GRAFICO_COMPROMISSOS, totaisPorCartao, valoresDoMes } from './compromissos';

function Grafico({ dados }: { dados: Compromissos }) {
  const { largura, base } = GRAFICO_COMPROMISSOS;
  const barras = barrasCompromissos(dados.meses);
  return (
    <>
      <svg class="grafico" viewBox={`0 0 ${largura} ${base + 2}`} role="img" aria-label="Parcelas a pagar nos próximos meses, por cartão">
        <line x1={0} y1={base} x2={largura} y2={base} stroke="#e3e7ef" />
        {barras.map((b, i) => {
          const m = dados.meses[i]!;
          const vencido = m.cartoes.reduce((s, c) => s + c.vencido, 0);
          return (
            <g key={m.referencia}>
              <title>
                {`${rotuloReferencia(m.referencia)}: ${formatarDinheiro(m.total)}` +
                  (vencido > 0 ? ` (${formatarDinheiro(vencido)} de faturas vencidas)` : '')}
              </title>
              {b.segmentos.map((s) => (
                <rect key={s.cartao_id} x={b.x} y={s.y} width={b.largura} height={s.altura} fill={s.cor} />
              ))}
            </g>
          );
        })}
      </svg>
      <RotulosGrafico
        largura={largura}
        rotulos={barras.map((b, i) => {
          const [ano, mes] = dados.meses[i]!.referencia.split('-').map(Number) as [number, number];
          return { x: b.centro, texto: MESES_CURTOS[mes - 1]!, sub: i === 0 || mes === 1 ? String(ano) : undefined };
        })}
      />
    </>
  );
}

// Valor de um cartão num mês; o que já venceu sem ser pago vem marcado, embaixo, sem alargar a
// coluna.
function Valor({ valor, vencido }: { valor: number; vencido: number }) {
  if (valor === 0) return <>—</>;
  if (vencido === 0) return <>{formatarDinheiro(valor)}</>;
  return (
    <>
      <span class="neg">{formatarDinheiro(valor)}</span>
      <br />
      <span class="status vencida" title={`${formatarDinheiro(vencido)} de faturas vencidas e não pagas`}>
        Vencida
      </span>
    </>
  );
}

// Mês a mês, o que as compras no cartão já tomaram dos meses que vêm, e quanto do limite de cada
// cartão isso prende.
export function PainelCompromissos({ consulta, aoSimular }: { consulta: Consulta<Compromissos>; aoSimular: () => void }) {
  const dados = consulta.dados;
  const cartoes = dados ? cartoesDosMeses(dados.meses, dados.cartoes) : [];
  return (
    <div class="painel compromissos">
      <div class="painel-titulo">
        <h2>Compromissos futuros</h2>
        {cartoes.length > 0 && (
          <span class="linha pequeno legenda">
            {cartoes.map((c) => (
              <span key={c.cartao_id} class="linha">
                <span class="bolinha" style={{ background: c.cor }} /> {c.nome}
              </span>
            ))}
          </span>
        )}
        <span class="espaco" />
        <button type="button" class="btn" onClick={aoSimular}>
          Simular compra
        </button>
      </div>
      <LinhaErro msg={consulta.erro} />
      {dados && dados.meses.length === 0 && <div class="vazio">Nenhuma parcela a pagar nos próximos meses.</div>}
      {dados && dados.meses.length > 0 && (
        <>
          <Grafico dados={dados} />
          {dados.meses.length > GRAFICO_COMPROMISSOS.meses && (
            <p class="suave pequeno">O gráfico mostra os próximos {GRAFICO_COMPROMISSOS.meses} meses; a tabela mostra todos.</p>
          )}
          <div class="rolagem-horizontal">
            <table class="tabela">
              <thead>
                <tr>
                  <th>Mês</th>
                  {cartoes.map((c) => (
                    <th key={c.cartao_id} class="direita">
                      {c.nome}
                    </th>
                  ))}
                  <th class="direita">Total</th>
                </tr>
              </thead>
              <tbody>
                {dados.meses.map((m) => (
                  <tr key={m.referencia}>
                    <td class="sem-quebra">{rotuloReferencia(m.referencia)}</td>
                    {valoresDoMes(m, cartoes).map((v, i) => (
                      <td key={cartoes[i]!.cartao_id} class="direita sem-quebra">
                        <Valor {...v} />
                      </td>
                    ))}
                    <td class="direita sem-quebra">
                      <b>{formatarDinheiro(m.total)}</b>
                    </td>
                  </tr>
                ))}
              </tbody>
              <tfoot>
                <tr>
                  <td>Total</td>
                  {totaisPorCartao(dados.meses, cartoes).map((v, i) => (
                    <td key={cartoes[i]!.cartao_id} class="direita sem-quebra">
                      {formatarDinheiro(v)}
                    </td>
                  ))}
                  <td class="direita sem-quebra">{formatarDinheiro(totalCompromissos(dados.meses))}</td>
                </tr>
              </tfoot>
            </table>
          </div>
        </>
      )}
      {dados && dados.cartoes.length > 0 && (
        <div class="rolagem-horizontal">
          <table class="tabela limites">
            <thead>
              <tr>
                <th>Cartão</th>
                <th class="direita">Limite</th>
                <th class="direita">Comprometido</th>
                <th class="direita">Disponível</th>
                <th class="direita">Compras parceladas em andamento</th>
              </tr>
            </thead>
            <tbody>
              {dados.cartoes.map((c) => (
                <tr key={c.cartao_id}>
                  <td>{c.nome}</td>
                  <td class="direita sem-quebra">{c.limite > 0 ? formatarDinheiro(c.limite) : 'Sem limite'}</td>
                  <td class="direita sem-quebra">{formatarDinheiro(c.comprometido)}</td>
                  <td class={`direita sem-quebra ${c.disponivel < 0 ? 'neg' : ''}`}>
                    {c.limite > 0 ? formatarDinheiro(c.disponivel) : '—'}
                  </td>
                  <td class="direita">{c.compras_em_andamento}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
    </div>
  );
}
