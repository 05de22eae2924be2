import { Topo } from '../../componentes/Topo';
import { PainelAparencia } from '../aparencia/PainelAparencia';
import type { PropsTela } from '../secoes';

export function TelaConfiguracoes({ nome }: PropsTela) {
  return (
    <>
      <Topo titulo={nome} />
      <PainelAparencia />
    </>
  );
}
