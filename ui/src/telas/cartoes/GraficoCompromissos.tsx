import { RotulosGrafico } from '../../componentes/RotulosGrafico';
import { rotuloReferencia } from '../../formato/datas';
import { formatarDinheiro } from '../../formato/dinheiro';
import { MESES_CURTOS } from '../../formato/tabelas';
import type { Compromissos } from '../../ponte/tipos';
import { barrasCompromissos, GRAFICO_COMPROMISSOS } from './compromissos';

// Barras empilhadas por cartão, uma por mês, com o total e as faturas vencidas na dica.
export function GraficoCompromissos({ dados }: { dados: Compromissos }) {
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
