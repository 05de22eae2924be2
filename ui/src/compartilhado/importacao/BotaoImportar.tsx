import type { ComponentProps } from 'preact';
import { useState } from 'preact/hooks';
import { preguicoso } from '../../componentes/preguicoso';
import { plataforma } from '../../ponte/em_uso';
import type { DialogoImportacao as Dialogo } from './DialogoImportacao';
import { FILTRO_EXTRATO } from './regras';

// O diálogo é grande e raro: o código dele chega quando é aberto pela primeira vez.
const DialogoImportacao = preguicoso<ComponentProps<typeof Dialogo>>(() =>
  import('./DialogoImportacao').then((m) => m.DialogoImportacao),
);

// "Importar extrato": o arquivo escolhido no diálogo da plataforma abre a importação; ao fechar,
// o foco volta a este botão.
export function BotaoImportar() {
  const [caminho, setCaminho] = useState<string | null>(null);
  const escolher = async () => setCaminho(await plataforma.abrirArquivo({ filters: FILTRO_EXTRATO }));
  return (
    <>
      <button type="button" class="btn" onClick={() => void escolher()}>
        Importar extrato
      </button>
      {caminho !== null && <DialogoImportacao caminho={caminho} aoFechar={() => setCaminho(null)} />}
    </>
  );
}
