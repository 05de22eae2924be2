import { gravarChave, lerChave } from '../armazenamento';
import { invocar } from '../ponte/comandos';

// Sai da sessão; se o comando falhar nada muda e o usuário continua dentro.
// O login lembrado continua guardado.
export async function sair(aoSair: () => void): Promise<void> {
  try {
    await invocar('auth_sair', { token: lerChave('marvu-sessao') });
  } catch {
    return;
  }
  gravarChave('marvu-sessao', null);
  aoSair();
}
