// Estado e passos da tela de entrada: o modo, o que foi digitado e o comando de cada envio.
import { useEffect, useRef, useState } from 'preact/hooks';
import { useAcao } from '../../acao';
import { gravarChave, lerChave } from '../../armazenamento';
import { invocar } from '../../ponte/comandos';
import { plataforma } from '../../ponte/em_uso';
import { textoErro } from '../../ponte/erro';
import type { Usuario } from '../../ponte/tipos';

export type Modo = 'carregando' | 'entrar' | 'cadastrar' | 'recuperar' | 'chave';
export type ModoFormulario = 'entrar' | 'cadastrar' | 'recuperar';

const SENHAS_DIFERENTES = 'As senhas não conferem.';

// Os campos do formulário, cada um com o seu valor e a sua troca.
function useCampos() {
  const [nome, setNome] = useState('');
  const [login, setLogin] = useState(() => lerChave('marvu-login-lembrado') ?? '');
  const [lembrar, setLembrar] = useState(() => lerChave('marvu-login-lembrado') !== null);
  const [manter, setManter] = useState(false);
  const [senha, setSenha] = useState('');
  const [senha2, setSenha2] = useState('');
  const [chave, setChave] = useState('');
  return {
    nome, setNome, login, setLogin, lembrar, setLembrar, manter, setManter,
    senha, setSenha, senha2, setSenha2, chave, setChave,
  };
}
export type CamposEntrada = ReturnType<typeof useCampos>;

// Onde o foco vai a cada troca de modo: o primeiro campo que falta.
function useFocoInicial(modo: Modo, login: string) {
  const refs = {
    nome: useRef<HTMLInputElement>(null),
    login: useRef<HTMLInputElement>(null),
    chave: useRef<HTMLInputElement>(null),
    senha: useRef<HTMLInputElement>(null),
  };
  useEffect(() => {
    const alvo =
      modo === 'cadastrar'
        ? refs.nome
        : login === ''
          ? refs.login
          : modo === 'entrar'
            ? refs.senha
            : modo === 'recuperar'
              ? refs.chave
              : null;
    alvo?.current?.focus();
    // só a troca de modo decide o foco, não cada letra digitada
  }, [modo]);
  return refs;
}
export type RefsEntrada = ReturnType<typeof useFocoInicial>;

export function useEntrada(aoEntrar: (u: Usuario) => void) {
  const [modo, setModo] = useState<Modo>('carregando');
  const c = useCampos();
  const [anotada, setAnotada] = useState(false);
  const [sucesso, setSucesso] = useState('');
  // Cada passo chama o lado nativo; uma recusa aparece na linha de erro.
  const { erro, setErro, ocupado, rodar } = useAcao();
  const refs = useFocoInicial(modo, c.login);

  useEffect(() => {
    invocar('auth_tem_usuario', {}).then(
      (tem) => {
        setModo(tem ? 'entrar' : 'cadastrar');
        plataforma.sinalizarPintura('entrada_pintada');
      },
      (e) => setErro(textoErro(e)),
    );
  }, []);

  const irPara = (novo: ModoFormulario) => {
    setErro('');
    setSucesso('');
    c.setSenha('');
    c.setSenha2('');
    setModo(novo);
  };

  const passo = async () => {
    const { nome, login, senha, lembrar, manter, chave } = c;
    if (modo === 'entrar') {
      const u = await invocar('auth_entrar', { login, senha, manter });
      gravarChave('marvu-login-lembrado', lembrar || manter ? u.login : null);
      gravarChave('marvu-sessao', u.token ?? null);
      aoEntrar(u);
    } else if (modo === 'cadastrar') {
      c.setChave(await invocar('auth_cadastrar', { nome, login, senha }));
      setAnotada(false);
      setModo('chave');
    } else if (modo === 'recuperar') {
      await invocar('auth_recuperar', { login, chave, nova: senha });
      irPara('entrar');
      c.setChave('');
      setSucesso('Senha alterada. Entre com a nova senha.');
    } else if (modo === 'chave') {
      aoEntrar(await invocar('auth_entrar', { login, senha, manter: false }));
    }
  };

  const enviar = (e: Event) => {
    e.preventDefault();
    if (ocupado) return;
    if ((modo === 'cadastrar' || modo === 'recuperar') && c.senha !== c.senha2) {
      setErro(SENHAS_DIFERENTES);
      return;
    }
    void rodar(passo);
  };

  return { modo, campos: c, refs, anotada, setAnotada, erro, sucesso, ocupado, irPara, enviar };
}
