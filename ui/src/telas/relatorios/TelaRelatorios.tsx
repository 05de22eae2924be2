import type { ComponentType } from 'preact';
import { useState } from 'preact/hooks';
import { Topo } from '../../componentes/Topo';
import { plataforma } from '../../ponte/em_uso';
import type { Periodo, PropsTela } from '../navegacao';
import { AbaCategorias } from './AbaCategorias';
import { AbaFluxo } from './AbaFluxo';
import { AbaSaldos } from './AbaSaldos';

type IdAba = 'fluxo' | 'categorias' | 'saldos';

// Só a aba por categoria usa o período pedido.
const ABAS: readonly { id: IdAba; rotulo: string; Aba: ComponentType<{ periodo: Periodo | null }> }[] = [
  { id: 'fluxo', rotulo: 'Fluxo de caixa anual', Aba: AbaFluxo },
  { id: 'categorias', rotulo: 'Por categoria', Aba: AbaCategorias },
  { id: 'saldos', rotulo: 'Saldo por conta', Aba: AbaSaldos },
];

// Relatórios em três abas; cada aba começa do zero quando é escolhida. Uma intenção (do Início)
// abre direto em "Por categoria", no período pedido; trocar de aba a esquece.
export function TelaRelatorios({ nome, intencao }: PropsTela) {
  const [pedido, setPedido] = useState(intencao?.secao === 'relatorios' ? intencao.periodo : null);
  const [aba, setAba] = useState<IdAba>(pedido ? 'categorias' : 'fluxo');
  const atual = ABAS.find((a) => a.id === aba)!;
  return (
    <>
      <Topo titulo={nome}>
        <button type="button" class="btn" onClick={() => plataforma.imprimir()}>
          Imprimir / salvar PDF
        </button>
      </Topo>
      <div class="abas nao-imprimir" role="group" aria-label="Relatório">
        {ABAS.map((a) => (
          <button
            key={a.id}
            type="button"
            class={a.id === aba ? 'ativo' : ''}
            aria-pressed={a.id === aba}
            onClick={() => {
              setPedido(null);
              setAba(a.id);
            }}
          >
            {a.rotulo}
          </button>
        ))}
      </div>
      <atual.Aba key={aba} periodo={pedido} />
    </>
  );
}
