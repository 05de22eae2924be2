// Rótulos embaixo de um gráfico que escala com a largura: ficam fora do desenho, em texto da
// página, e por isso sempre com 11 pixels, em qualquer largura de janela. `x` está nas unidades
// do desenho, de 0 a `largura`.
export interface Rotulo {
  x: number;
  texto: string;
  sub?: string | undefined;
}

export function RotulosGrafico({ largura, rotulos }: { largura: number; rotulos: readonly Rotulo[] }) {
  const comSub = rotulos.some((r) => r.sub !== undefined);
  return (
    <div class={comSub ? 'rotulos-grafico duplo' : 'rotulos-grafico'} aria-hidden="true">
      {rotulos.map((r) => (
        <span key={r.x} style={{ left: `${(r.x / largura) * 100}%` }}>
          {r.texto}
          {r.sub !== undefined && <small>{r.sub}</small>}
        </span>
      ))}
    </div>
  );
}
