import { totalCompromissos } from '../../compartilhado/cartoes/regras';
import { rotuloReferencia } from '../../formato/datas';
import { formatarDinheiro } from '../../formato/dinheiro';
import type { CompromissoMes } from '../../ponte/tipos';
import { totaisPorCartao, valoresDoMes, type CartaoLegenda } from './compromissos';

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

// Mês a mês, o valor de cada cartão e o total; no pé, o total de cada cartão.
export function TabelaCompromissos({ meses, cartoes }: { meses: CompromissoMes[]; cartoes: CartaoLegenda[] }) {
  return (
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
          {meses.map((m) => (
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
            {totaisPorCartao(meses, cartoes).map((v, i) => (
              <td key={cartoes[i]!.cartao_id} class="direita sem-quebra">
                {formatarDinheiro(v)}
              </td>
            ))}
            <td class="direita sem-quebra">{formatarDinheiro(totalCompromissos(meses))}</td>
          </tr>
        </tfoot>
      </table>
    </div>
  );
}
