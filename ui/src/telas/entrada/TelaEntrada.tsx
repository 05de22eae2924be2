import { Bloco } from '../../componentes/Bloco';
import { LinhaErro } from '../../componentes/LinhaErro';
import type { Usuario } from '../../ponte/tipos';
import { CamposEntrada } from './CamposEntrada';
import { TelaChave } from './TelaChave';
import { useEntrada, type ModoFormulario } from './useEntrada';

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

// Os links ao pé da caixa: de "entrar" para os outros modos, e dos outros de volta.
function Links({ modo, irPara }: { modo: ModoFormulario; irPara: (m: ModoFormulario) => void }) {
  const link = (destino: ModoFormulario, texto: string) => (
    <button type="button" class="btn link" onClick={() => irPara(destino)}>
      {texto}
    </button>
  );
  return (
    <div class="links">
      {modo === 'entrar' ? (
        <>
          {link('recuperar', 'Esqueci a senha')}
          {link('cadastrar', 'Novo usuário')}
        </>
      ) : (
        link('entrar', 'Voltar para o login')
      )}
    </div>
  );
}

export function TelaEntrada({ aoEntrar }: { aoEntrar: (u: Usuario) => void }) {
  const t = useEntrada(aoEntrar);
  const { modo, erro } = t;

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
          chave={t.campos.chave}
          anotada={t.anotada}
          setAnotada={t.setAnotada}
          erro={erro}
          ocupado={t.ocupado}
          enviar={t.enviar}
        />
      </div>
    );
  }

  const textos = TEXTOS[modo];
  return (
    <div class="tela-entrada">
      <form class="caixa-entrada" onSubmit={t.enviar}>
        <h1>{textos.titulo}</h1>
        <p class="sub">{textos.sub}</p>
        <LinhaErro msg={erro} />
        {t.sucesso !== '' && <Bloco tipo="ok">{t.sucesso}</Bloco>}
        <CamposEntrada modo={modo} c={t.campos} refs={t.refs} />
        <button type="submit" class="btn primario largo" disabled={t.ocupado}>
          {textos.botao}
        </button>
        <Links modo={modo} irPara={t.irPara} />
      </form>
    </div>
  );
}
