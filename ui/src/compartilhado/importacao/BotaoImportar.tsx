import { useState } from 'preact/hooks';
import { plataforma } from '../../ponte/em_uso';
import { DialogoImportacao } from './DialogoImportacao';
import { FILTRO_EXTRATO } from './regras';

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
