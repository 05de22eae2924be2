import type { Fatura } from '../../ponte/tipos';
import { ROTULO_STATUS } from './regras';

export const StatusFatura = ({ f }: { f: Pick<Fatura, 'status'> }) => (
  <span class={`status ${f.status}`}>{ROTULO_STATUS[f.status]}</span>
);
