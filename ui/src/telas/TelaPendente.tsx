import { Topo } from '../componentes/Topo';
import type { PropsTela } from './secoes';

// Seção cuja tela ainda não foi feita: só o título.
export function TelaPendente({ nome }: PropsTela) {
  return <Topo titulo={nome} />;
}
