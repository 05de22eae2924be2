import type { ComponentProps } from 'preact';
import { useState } from 'preact/hooks';
import { preguicoso } from '../../componentes/preguicoso';
import { plataforma } from '../../ponte/em_uso';
import type { ArquivoParaLer } from '../../ponte/plataforma';
import type { DialogoImportacao as Dialogo } from './DialogoImportacao';
import { FILTRO_EXTRATO } from './regras';

// O diálogo é grande e raro: o código dele chega quando é aberto pela primeira vez.
const DialogoImportacao = preguicoso<ComponentProps<typeof Dialogo>>(() =>
  import('./DialogoImportacao').then((m) => m.DialogoImportacao),
);

// "Importar extrato": o arquivo escolhido (no diálogo da plataforma, ou no seletor do navegador)
// abre a importação; ao fechar, o foco volta a este botão. `aoImportar` recebe o mês da linha
// mais recente importada.
export function BotaoImportar({ aoImportar }: { aoImportar?: (mes: string) => void }) {
  const [arquivo, setArquivo] = useState<ArquivoParaLer | null>(null);
  const escolher = async () => setArquivo(await plataforma.escolherParaLer({ filters: FILTRO_EXTRATO }));
  return (
    <>
      <button type="button" class="btn" onClick={() => void escolher()}>
        Importar extrato
      </button>
      {arquivo !== null && <DialogoImportacao arquivo={arquivo} aoFechar={() => setArquivo(null)} aoImportar={aoImportar} />}
    </>
  );
}
