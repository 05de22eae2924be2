import { useState } from 'preact/hooks';
import { Topo } from '../../componentes/Topo';
import { plataforma } from '../../ponte/em_uso';
import type { PropsTela } from '../secoes';
import { AbaCategorias } from './AbaCategorias';
import { AbaFluxo } from './AbaFluxo';
import { AbaSaldos } from './AbaSaldos';

const ABAS = [
  { id: 'fluxo', rotulo: 'Fluxo de caixa anual', Aba: AbaFluxo },
  { id: 'categorias', rotulo: 'Por categoria', Aba: AbaCategorias },
  { id: 'saldos', rotulo: 'Saldo por conta', Aba: AbaSaldos },
] as const;

// Relatórios em três abas; cada aba começa do zero quando é escolhida.
export function TelaRelatorios({ nome }: PropsTela) {
  const [aba, setAba] = useState<(typeof ABAS)[number]['id']>('fluxo');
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
          <button key={a.id} type="button" class={a.id === aba ? 'ativo' : ''} aria-pressed={a.id === aba} onClick={() => setAba(a.id)}>
            {a.rotulo}
          </button>
        ))}
      </div>
      <atual.Aba key={aba} />
    </>
  );
}
