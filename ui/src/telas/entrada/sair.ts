import { gravarChave, lerChave } from '../../armazenamento';
import { api } from '../../ponte/comandos';

// Sai da sessão; se o comando falhar nada muda e o usuário continua dentro.
// O login lembrado continua guardado.
export async function sair(aoSair: () => void): Promise<void> {
  try {
    await api.sair(lerChave('marvu-sessao'));
  } catch {
    return;
  }
  gravarChave('marvu-sessao', null);
  aoSair();
}
