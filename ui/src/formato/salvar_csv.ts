// Pergunta onde salvar e grava a planilha; false quando o usuário cancelou.
import { invocar } from '../ponte/comandos';
import { plataforma } from '../ponte/em_uso';
import { textoCsv, type Celula } from './csv';

export async function escreverCsv(nomeSugerido: string, linhas: readonly (readonly Celula[])[]): Promise<boolean> {
  const caminho = await plataforma.salvarArquivo({
    defaultPath: nomeSugerido,
    filters: [{ name: 'Planilha CSV', extensions: ['csv'] }],
  });
  if (caminho === null) return false;
  await invocar('salvar_texto', { caminho, conteudo: textoCsv(linhas) });
  return true;
}
