import { mostrarData, rotuloReferencia } from '../../formato/datas';
import { formatarDinheiro } from '../../formato/dinheiro';
import type { Simulacao } from '../../ponte/tipos';

// O que o lado nativo respondeu: o limite depois da compra, o melhor dia e cada parcela com a
// fatura em que cai, antes e depois da compra.
export function ResultadoSimulacao({ r, limite }: { r: Simulacao; limite: number }) {
  return (
    <>
      <p class="resumo-simulacao">
        {limite > 0 && (
          <>
            Limite disponível depois da compra:{' '}
            <b class={r.disponivel_depois < 0 ? 'neg' : ''}>{formatarDinheiro(r.disponivel_depois)}</b>
            {r.disponivel_depois < 0 && ' (acima do limite)'}
            <br />
          </>
        )}
        Melhor dia de compra: <b>dia {r.melhor_dia}</b>, com {r.dias_ate_vencimento} dias até o vencimento.
      </p>
      {/* Com 120 parcelas o diálogo rola: a tabela é focável, para rolar também pelo teclado. */}
      <div tabIndex={0} role="region" aria-label="Parcelas da compra simulada">
        <table class="tabela tabela-simulacao">
          <thead>
            <tr>
              <th>Parcela</th>
              <th>Fatura</th>
              <th class="direita">Valor</th>
              <th class="direita">Fatura hoje</th>
              <th class="direita">Com a compra</th>
            </tr>
          </thead>
          <tbody>
            {r.parcelas.map((p, i) => (
              <tr key={p.numero}>
                <td>
                  {p.numero}/{r.parcelas.length}
                </td>
                <td>
                  {rotuloReferencia(p.fatura_ref)}
                  <br />
                  <span class="suave pequeno">vence {mostrarData(p.vencimento)}</span>
                </td>
                <td class="direita sem-quebra">{formatarDinheiro(p.valor)}</td>
                <td class="direita sem-quebra">{formatarDinheiro(r.faturas[i]!.atual)}</td>
                <td class="direita sem-quebra">
                  <b>{formatarDinheiro(r.faturas[i]!.nova)}</b>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </>
  );
}
