import { useState } from 'preact/hooks';
import { Campo } from '../../componentes/Campo';
import { invocar } from '../../ponte/comandos';
import type { Fazer } from './useConfiguracoes';

// Troca de senha: as duas novas têm de ser iguais; o resto é conferido pelo lado nativo.
export function TrocarSenha({ fazer, ocupado }: { fazer: Fazer; ocupado: boolean }) {
  const [atual, setAtual] = useState('');
  const [nova, setNova] = useState('');
  const [repetida, setRepetida] = useState('');

  function alterar(e: Event) {
    e.preventDefault();
    void fazer(async () => {
      // Recusada como as do lado nativo: o texto vai para a mesma linha de erro.
      if (nova !== repetida) throw 'As senhas novas não conferem.';
      await invocar('auth_trocar_senha', { atual, nova });
      setAtual('');
      setNova('');
      setRepetida('');
      return 'Senha alterada.';
    });
  }

  return (
    <form class="painel" onSubmit={alterar}>
      <div class="painel-titulo">
        <h2>Trocar senha</h2>
      </div>
      <Campo rotulo="Senha atual">
        <input type="password" autoComplete="current-password" value={atual} onInput={(e) => setAtual(e.currentTarget.value)} />
      </Campo>
      <Campo rotulo="Nova senha">
        <input type="password" autoComplete="new-password" value={nova} onInput={(e) => setNova(e.currentTarget.value)} />
      </Campo>
      <Campo rotulo="Repita a nova senha">
        <input
          type="password"
          autoComplete="new-password"
          value={repetida}
          onInput={(e) => setRepetida(e.currentTarget.value)}
        />
      </Campo>
      <button type="submit" class="btn primario" disabled={ocupado || atual === '' || nova === ''}>
        Alterar senha
      </button>
    </form>
  );
}
