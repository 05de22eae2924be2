import type { ComponentChildren } from 'preact';
import { useState } from 'preact/hooks';
import { useAcao } from '../../acao';
import { FILTRO_BACKUP, nomeBackup } from '../../compartilhado/backup';
import { Bloco } from '../../componentes/Bloco';
import { Campo } from '../../componentes/Campo';
import { LinhaErro } from '../../componentes/LinhaErro';
import { Topo } from '../../componentes/Topo';
import { lerChave, gravarChave } from '../../armazenamento';
import { FABRICANTE, VERSAO } from '../../fabricante';
import { hoje, mostrarData } from '../../formato/datas';
import { confirmar, informar } from '../../ponte/caixas';
import { invocar } from '../../ponte/comandos';
import { plataforma } from '../../ponte/em_uso';
import { useSessao } from '../../sessao';
import type { PropsTela } from '../secoes';
import { corpoCadastro, linkEmail, problemaCadastro } from './regras';
import { verificarAtualizacao, type Resultado } from './verificar';

async function fazerBackup(): Promise<boolean> {
  const caminho = await plataforma.salvarArquivo({ defaultPath: nomeBackup(), filters: FILTRO_BACKUP });
  if (caminho === null) return false;
  await invocar('backup_exportar', { caminho });
  return true;
}

function Dado({ rotulo, children }: { rotulo: string; children: ComponentChildren }) {
  return (
    <div class="linha dado">
      <span class="suave">{rotulo}</span>
      <span class="espaco" />
      <span>{children}</span>
    </div>
  );
}

// O programa, o fabricante, a verificação de atualização e o cadastro para avisos. Só aqui a
// página sai do computador, e só quando a pessoa pede.
export function TelaSobre({ nome }: PropsTela) {
  const { erro, ocupado: verificando, rodar } = useAcao();
  const [resultado, setResultado] = useState<Resultado | null>(null);
  // Uma falha no meio (o backup, uma caixa) sai no mesmo bloco do resultado.
  const mostrado: Resultado | null = erro !== '' ? { tipo: 'erro', texto: erro } : resultado;

  function verificar() {
    setResultado(null);
    void rodar(async () =>
      setResultado(
        await verificarAtualizacao({ confirmar, fazerBackup, informar, abrirUrl: (url) => plataforma.abrirUrl(url) }),
      ),
    );
  }

  return (
    <>
      <Topo titulo={nome} />
      <div class="grade g2">
        <div class="painel">
          <div class="linha">
            <img class="logo-sobre" src="logo.png" alt="" width={54} height={54} />
            <div>
              <h2>Marvu Zazoriza</h2>
              <div class="suave">Versão {VERSAO} · Controle financeiro pessoal offline</div>
            </div>
          </div>
          <div class="dados-fabricante">
            <Dado rotulo="Empresa">
              <b>{FABRICANTE.empresa}</b>
            </Dado>
            <Dado rotulo="CNPJ">{FABRICANTE.cnpj}</Dado>
            <Dado rotulo="Site">
              <button type="button" class="btn link" onClick={() => void plataforma.abrirUrl(FABRICANTE.site)}>
                {FABRICANTE.site}
              </button>
            </Dado>
            <Dado rotulo="WhatsApp">{FABRICANTE.telefone}</Dado>
            <Dado rotulo="E-mail">{FABRICANTE.email}</Dado>
          </div>
        </div>
        <div>
          <div class="painel">
            <div class="painel-titulo">
              <h2>Atualizações</h2>
            </div>
            <p class="suave pequeno">A verificação consulta o site do fabricante e precisa de internet.</p>
            <button type="button" class="btn primario" disabled={verificando} onClick={verificar}>
              {verificando ? 'Verificando...' : 'Verificar atualização'}
            </button>
            {mostrado !== null && (
              <Bloco tipo={mostrado.tipo} classe="resultado-verificacao">
                {mostrado.texto}
              </Bloco>
            )}
          </div>
          <div class="painel">
            <div class="painel-titulo">
              <h2>Fale com a gente</h2>
            </div>
            <p>
              Tem uma <b>sugestão de melhoria</b>, encontrou algum <b>problema</b> ou precisa de <b>suporte</b>? Chame no
              WhatsApp ou mande um e-mail. Se possível, diga a versão do programa ({VERSAO}) e, em caso de problema, o que
              estava fazendo quando aconteceu.
            </p>
            <div class="linha botoes">
              <button type="button" class="btn primario" onClick={() => void plataforma.abrirUrl(FABRICANTE.whatsapp)}>
                WhatsApp {FABRICANTE.telefone}
              </button>
              <button type="button" class="btn" onClick={() => void plataforma.abrirUrl(linkEmail(FABRICANTE.email))}>
                E-mail {FABRICANTE.email}
              </button>
            </div>
          </div>
          <Avisos />
        </div>
      </div>
    </>
  );
}

function Avisos() {
  const { usuario } = useSessao();
  const [enviado, setEnviado] = useState(() => lerChave('marvu-avisos-enviado'));
  const [mostrarForm, setMostrarForm] = useState(enviado === null);
  const [c, setC] = useState({ nome: usuario.nome, email: '', telefone: '', autorizo: false });
  const { erro, setErro, ocupado, rodar } = useAcao();
  const mudar = (parte: Partial<typeof c>) => setC((atual) => ({ ...atual, ...parte }));

  function enviar(e: Event) {
    e.preventDefault();
    const problema = problemaCadastro(c);
    if (problema !== null) return setErro(problema);
    void rodar(async () => {
      // Sem o site, a falha do navegador não diz nada à pessoa: o texto é este.
      await fetch(`${FABRICANTE.site}/`, {
        method: 'POST',
        headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
        body: corpoCadastro(c),
      }).catch(() => {
        throw 'Não foi possível enviar. Verifique sua conexão com a internet.';
      });
      const dia = hoje();
      gravarChave('marvu-avisos-enviado', dia);
      setEnviado(dia);
      setMostrarForm(false);
    });
  }

  return (
    <div class="painel">
      <div class="painel-titulo">
        <h2>Receber avisos de atualização</h2>
      </div>
      {!mostrarForm && enviado !== null ? (
        <>
          <Bloco tipo="ok">
            ✓ Cadastro enviado em {mostrarData(enviado)}. Você será avisado quando houver uma nova versão.
          </Bloco>
          <button type="button" class="btn link" onClick={() => setMostrarForm(true)}>
            Enviar outro cadastro
          </button>
        </>
      ) : (
        <form onSubmit={enviar} noValidate>
          <p class="suave pequeno">Opcional. Deixe seu contato para saber quando sair uma versão nova.</p>
          <LinhaErro msg={erro} />
          <Campo rotulo="Nome">
            <input type="text" value={c.nome} onInput={(e) => mudar({ nome: e.currentTarget.value })} />
          </Campo>
          <div class="campos-linha">
            <Campo rotulo="E-mail">
              <input type="email" value={c.email} onInput={(e) => mudar({ email: e.currentTarget.value })} />
            </Campo>
            <Campo rotulo="Telefone / WhatsApp">
              <input
                type="tel"
                placeholder="(00) 0 0000-0000"
                value={c.telefone}
                onInput={(e) => mudar({ telefone: e.currentTarget.value })}
              />
            </Campo>
          </div>
          <label class="check pequeno">
            <input type="checkbox" checked={c.autorizo} onChange={(e) => mudar({ autorizo: e.currentTarget.checked })} />
            Autorizo a {FABRICANTE.empresa} a usar estes dados só para me avisar sobre atualizações do Marvu Zazoriza.
          </label>
          <button type="submit" class="btn primario" disabled={ocupado}>
            {ocupado ? 'Enviando...' : 'Enviar'}
          </button>
          <p class="suave pequeno">Precisa de internet. Seus dados financeiros nunca são enviados.</p>
        </form>
      )}
    </div>
  );
}
