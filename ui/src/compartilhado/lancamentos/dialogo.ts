// O diálogo de lançamento com o código sob demanda: a moldura o abre de qualquer tela (o "+ Saída"
// do Início), mas a entrada e o Início não precisam dele para aparecer.
import type { ComponentProps } from 'preact';
import { preguicoso } from '../../componentes/preguicoso';
import type { DialogoLancamento as Dialogo } from './DialogoLancamento';

export const DialogoLancamento = preguicoso<ComponentProps<typeof Dialogo>>(() =>
  import('./DialogoLancamento').then((m) => m.DialogoLancamento),
);
