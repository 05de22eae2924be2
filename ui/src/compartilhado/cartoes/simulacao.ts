// O diálogo "Simular compra" com o código sob demanda: as telas o importam daqui.
import type { ComponentProps } from 'preact';
import { preguicoso } from '../../componentes/preguicoso';
import type { DialogoSimulacao as Dialogo } from './DialogoSimulacao';

export const DialogoSimulacao = preguicoso<ComponentProps<typeof Dialogo>>(() =>
  import('./DialogoSimulacao').then((m) => m.DialogoSimulacao),
);
