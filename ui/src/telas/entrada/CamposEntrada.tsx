import { Campo } from '../../componentes/Campo';
import { LIMITE_LOGIN, LIMITE_NOME } from '../../limites';
import type { CamposEntrada as Campos, ModoFormulario, RefsEntrada } from './useEntrada';

interface Props {
  modo: ModoFormulario;
  c: Campos;
  refs: RefsEntrada;
}

// Os campos do formulário de entrada, conforme o modo.
export function CamposEntrada({ modo, c, refs }: Props) {
  return (
    <>
      {modo === 'cadastrar' && (
        <Campo rotulo="Seu nome">
          <input
            ref={refs.nome}
            type="text"
            value={c.nome}
            maxLength={LIMITE_NOME}
            onInput={(e) => c.setNome(e.currentTarget.value)}
          />
        </Campo>
      )}
      {/* Só o cadastro limita: quem já tinha um login mais longo continua entrando. */}
      <Campo rotulo="Usuário">
        <input
          ref={refs.login}
          type="text"
          autoComplete="username"
          value={c.login}
          maxLength={modo === 'cadastrar' ? LIMITE_LOGIN : undefined}
          onInput={(e) => c.setLogin(e.currentTarget.value)}
        />
      </Campo>
      {modo === 'recuperar' && (
        <Campo rotulo="Chave de recuperação">
          <input
            ref={refs.chave}
            type="text"
            class="mono"
            placeholder="XXXXX-XXXXX-XXXXX-XXXXX"
            value={c.chave}
            onInput={(e) => c.setChave(e.currentTarget.value.toUpperCase())}
          />
        </Campo>
      )}
      <Campo rotulo={modo === 'entrar' ? 'Senha' : 'Nova senha'}>
        <input
          ref={refs.senha}
          type="password"
          autoComplete={modo === 'entrar' ? 'current-password' : 'new-password'}
          value={c.senha}
          onInput={(e) => c.setSenha(e.currentTarget.value)}
        />
      </Campo>
      {modo === 'entrar' ? (
        <>
          <label class="check">
            <input
              type="checkbox"
              checked={c.lembrar || c.manter}
              disabled={c.manter}
              onChange={(e) => c.setLembrar(e.currentTarget.checked)}
            />
            Lembrar meu usuário
          </label>
          <label class="check">
            <input type="checkbox" checked={c.manter} onChange={(e) => c.setManter(e.currentTarget.checked)} />
            Manter conectado neste computador
          </label>
          {c.manter && (
            <p class="nota">
              O programa abrirá sem pedir a senha. Use só no seu computador pessoal. Para desfazer, clique em Sair.
            </p>
          )}
        </>
      ) : (
        <Campo rotulo="Repita a senha">
          <input
            type="password"
            autoComplete="new-password"
            value={c.senha2}
            onInput={(e) => c.setSenha2(e.currentTarget.value)}
          />
        </Campo>
      )}
    </>
  );
}
