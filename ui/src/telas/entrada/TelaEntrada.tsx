import { useEffect, useRef, useState } from 'preact/hooks';
import { useAcao } from '../../acao';
import { gravarChave, lerChave } from '../../armazenamento';
import { Bloco } from '../../componentes/Bloco';
import { Campo } from '../../componentes/Campo';
import { LinhaErro } from '../../componentes/LinhaErro';
import { LIMITE_LOGIN, LIMITE_NOME } from '../../limites';
import { invocar } from '../../ponte/comandos';
import { textoErro } from '../../ponte/erro';
import type { Usuario } from '../../ponte/tipos';
import { plataforma } from '../../ponte/em_uso';
import { TelaChave } from './TelaChave';

type Modo = 'carregando' | 'entrar' | 'cadastrar' | 'recuperar' | 'chave';
type ModoFormulario = 'entrar' | 'cadastrar' | 'recuperar';

const TEXTOS: Record<ModoFormulario, { titulo: string; sub: string; botao: string }> = {
  entrar: { titulo: 'Entrar', sub: 'Informe seu usuário e senha.', botao: 'Entrar' },
  cadastrar: {
    titulo: 'Criar seu acesso',
    sub: 'Primeiro uso: crie o usuário e a senha que protegem seus dados.',
    botao: 'Criar acesso',
  },
  recuperar: {
    titulo: 'Recuperar senha',
    sub: 'Use a chave de recuperação que foi mostrada quando você criou o acesso.',
    botao: 'Alterar senha',
  },
};

const SENHAS_DIFERENTES = 'As senhas não conferem.';

export function TelaEntrada({ aoEntrar }: { aoEntrar: (u: Usuario) => void }) {
  const [modo, setModo] = useState<Modo>('carregando');
  const [nome, setNome] = useState('');
  const [login, setLogin] = useState(() => lerChave('marvu-login-lembrado') ?? '');
  const [lembrar, setLembrar] = useState(() => lerChave('marvu-login-lembrado') !== null);
  const [manter, setManter] = useState(false);
  const [senha, setSenha] = useState('');
  const [senha2, setSenha2] = useState('');
  const [chave, setChave] = useState('');
  const [anotada, setAnotada] = useState(false);
  const [sucesso, setSucesso] = useState('');
  // Cada passo chama o lado nativo; uma recusa aparece na linha de erro.
  const { erro, setErro, ocupado, rodar } = useAcao();

  const refNome = useRef<HTMLInputElement>(null);
  const refLogin = useRef<HTMLInputElement>(null);
  const refChave = useRef<HTMLInputElement>(null);
  const refSenha = useRef<HTMLInputElement>(null);

  useEffect(() => {
    invocar('auth_tem_usuario', {}).then(
      (tem) => {
        setModo(tem ? 'entrar' : 'cadastrar');
        plataforma.sinalizarPintura('entrada_pintada');
      },
      (e) => setErro(textoErro(e)),
    );
  }, []);

  // O foco vai para o primeiro campo que falta a cada troca de modo.
  useEffect(() => {
    const alvo =
      modo === 'cadastrar'
        ? refNome
        : login === ''
          ? refLogin
          : modo === 'entrar'
            ? refSenha
            : modo === 'recuperar'
              ? refChave
              : null;
    alvo?.current?.focus();
    // só a troca de modo decide o foco, não cada letra digitada
  }, [modo]);

  const irPara = (novo: ModoFormulario) => {
    setErro('');
    setSucesso('');
    setSenha('');
    setSenha2('');
    setModo(novo);
  };

  const enviar = (e: Event) => {
    e.preventDefault();
    if (ocupado) return;
    if ((modo === 'cadastrar' || modo === 'recuperar') && senha !== senha2) {
      setErro(SENHAS_DIFERENTES);
      return;
    }
    void rodar(async () => {
      if (modo === 'entrar') {
        const u = await invocar('auth_entrar', { login, senha, manter });
        gravarChave('marvu-login-lembrado', lembrar || manter ? u.login : null);
        gravarChave('marvu-sessao', u.token ?? null);
        aoEntrar(u);
      } else if (modo === 'cadastrar') {
        setChave(await invocar('auth_cadastrar', { nome, login, senha }));
        setAnotada(false);
        setModo('chave');
      } else if (modo === 'recuperar') {
        await invocar('auth_recuperar', { login, chave, nova: senha });
        irPara('entrar');
        setChave('');
        setSucesso('Senha alterada. Entre com a nova senha.');
      } else if (modo === 'chave') {
        aoEntrar(await invocar('auth_entrar', { login, senha, manter: false }));
      }
    });
  };

  if (modo === 'carregando') {
    return (
      <div class="tela-entrada">
        {erro !== '' && (
          <div class="caixa-entrada">
            <LinhaErro msg={erro} />
          </div>
        )}
      </div>
    );
  }

  if (modo === 'chave') {
    return (
      <div class="tela-entrada">
        <TelaChave
          chave={chave}
          anotada={anotada}
          setAnotada={setAnotada}
          erro={erro}
          ocupado={ocupado}
          enviar={enviar}
        />
      </div>
    );
  }

  const textos = TEXTOS[modo];
  return (
    <div class="tela-entrada">
      <form class="caixa-entrada" onSubmit={enviar}>
        <h1>{textos.titulo}</h1>
        <p class="sub">{textos.sub}</p>
        <LinhaErro msg={erro} />
        {sucesso !== '' && <Bloco tipo="ok">{sucesso}</Bloco>}
        {modo === 'cadastrar' && (
          <Campo rotulo="Seu nome">
            <input
              ref={refNome}
              type="text"
              value={nome}
              maxLength={LIMITE_NOME}
              onInput={(e) => setNome(e.currentTarget.value)}
            />
          </Campo>
        )}
        {/* Só o cadastro limita: quem já tinha um login mais longo continua entrando. */}
        <Campo rotulo="Usuário">
          <input
            ref={refLogin}
            type="text"
            autoComplete="username"
            value={login}
            maxLength={modo === 'cadastrar' ? LIMITE_LOGIN : undefined}
            onInput={(e) => setLogin(e.currentTarget.value)}
          />
        </Campo>
        {modo === 'recuperar' && (
          <Campo rotulo="Chave de recuperação">
            <input
              ref={refChave}
              type="text"
              class="mono"
              placeholder="XXXXX-XXXXX-XXXXX-XXXXX"
              value={chave}
              onInput={(e) => setChave(e.currentTarget.value.toUpperCase())}
            />
          </Campo>
        )}
        <Campo rotulo={modo === 'entrar' ? 'Senha' : 'Nova senha'}>
          <input
            ref={refSenha}
            type="password"
            autoComplete={modo === 'entrar' ? 'current-password' : 'new-password'}
            value={senha}
            onInput={(e) => setSenha(e.currentTarget.value)}
          />
        </Campo>
        {modo === 'entrar' ? (
          <>
            <label class="check">
              <input
                type="checkbox"
                checked={lembrar || manter}
                disabled={manter}
                onChange={(e) => setLembrar(e.currentTarget.checked)}
              />
              Lembrar meu usuário
            </label>
            <label class="check">
              <input type="checkbox" checked={manter} onChange={(e) => setManter(e.currentTarget.checked)} />
              Manter conectado neste computador
            </label>
            {manter && (
              <p class="nota">
                O programa abrirá sem pedir a senha. Use só no seu computador pessoal. Para desfazer, clique em
                Sair.
              </p>
            )}
          </>
        ) : (
          <Campo rotulo="Repita a senha">
            <input
              type="password"
              autoComplete="new-password"
              value={senha2}
              onInput={(e) => setSenha2(e.currentTarget.value)}
            />
          </Campo>
        )}
        <button type="submit" class="btn primario largo" disabled={ocupado}>
          {textos.botao}
        </button>
        <div class="links">
          {modo === 'entrar' ? (
            <>
              <button type="button" class="btn link" onClick={() => irPara('recuperar')}>
                Esqueci a senha
              </button>
              <button type="button" class="btn link" onClick={() => irPara('cadastrar')}>
                Novo usuário
              </button>
            </>
          ) : (
            <button type="button" class="btn link" onClick={() => irPara('entrar')}>
              Voltar para o login
            </button>
          )}
        </div>
      </form>
    </div>
  );
}
