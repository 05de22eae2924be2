// Pergunta onde salvar e grava a planilha; false quando o usuário cancelou. `aoGravar` avisa
// quando o caminho foi escolhido e a gravação começa (uma planilha grande leva um tempo).
import { invocar } from '../ponte/comandos';
import { plataforma } from '../ponte/em_uso';
import { textoCsv, type Celula } from './csv';

export async function escreverCsv(
  nomeSugerido: string,
  linhas: readonly (readonly Celula[])[],
  aoGravar?: () => void,
): Promise<boolean> {
  const caminho = await plataforma.salvarArquivo({
    defaultPath: nomeSugerido,
    filters: [{ name: 'Planilha CSV', extensions: ['csv'] }],
  });
  if (caminho === null) return false;
  aoGravar?.();
  await invocar('salvar_texto', { caminho, conteudo: textoCsv(linhas) });
  return true;
}
