import { useEffect, useState } from 'preact/hooks';
import { useAcao } from '../../acao';
import { FILTRO_BACKUP, nomeBackup } from '../../compartilhado/backup';
import { Bloco } from '../../componentes/Bloco';
import { Campo } from '../../componentes/Campo';
import { LinhaErro } from '../../componentes/LinhaErro';
import { Topo } from '../../componentes/Topo';
import { SITE } from '../../fabricante';
import { confirmar } from '../../ponte/caixas';
import { invocar } from '../../ponte/comandos';
import { textoErro } from '../../ponte/erro';
import { plataforma } from '../../ponte/em_uso';
import type { BackupInfo } from '../../ponte/tipos';
import { useSessao } from '../../sessao';
import type { PropsTela } from '../secoes';
import { PainelAparencia } from './PainelAparencia';
import { statusBackup } from './regras';

// Roda um passo da tela; o texto que ele devolve aparece como sucesso, null não mostra nada.
type Fazer = (passo: () => Promise<string | null>) => Promise<void>;

// Backup agora, restauração, backup automático, aparência e senha.
export function TelaConfiguracoes({ nome }: PropsTela) {
  const { recarregar } = useSessao();
  const [info, setInfo] = useState<BackupInfo>({ pasta: null, ultimo: null });
  const [versao, setVersao] = useState('');
  const { erro, setErro, ocupado, rodar } = useAcao();
  const [ok, setOk] = useState('');
  // Trabalho longo em andamento (backup, restauração): o texto que aparece com o indicador.
  const [trabalho, setTrabalho] = useState('');

  const buscarInfo = () => invocar('backup_info', {}).then(setInfo);
  useEffect(() => {
    buscarInfo().catch((e: unknown) => setErro(textoErro(e)));
    void plataforma.versao().then(setVersao);
  }, []);

  // Um passo de cada vez; a falha vai para a linha de erro e o indicador sempre some no fim.
  const fazer: Fazer = async (passo) => {
    setOk('');
    await rodar(async () => {
      try {
        const texto = await passo();
        if (texto !== null) setOk(texto);
      } finally {
        setTrabalho('');
      }
    });
  };

  const backupAgora = () =>
    fazer(async () => {
      const caminho = await plataforma.salvarArquivo({ defaultPath: nomeBackup(), filters: FILTRO_BACKUP });
      if (caminho === null) return null;
      setTrabalho('Salvando o backup...');
      await invocar('backup_exportar', { caminho });
      await buscarInfo();
      return `Backup salvo em ${caminho}`;
    });

  const restaurar = () =>
    fazer(async () => {
      const caminho = await plataforma.abrirArquivo({ filters: FILTRO_BACKUP });
      if (caminho === null) return null;
      // O arquivo é conferido antes da pergunta: um arquivo que não serve é recusado com o motivo,
      // sem pedir para substituir nada.
      setTrabalho('Conferindo o arquivo...');
      await invocar('backup_conferir', { caminho });
      setTrabalho('');
      const sim = await confirmar(
        'Restaurar este backup vai SUBSTITUIR todos os dados atuais pelos do arquivo.\n\n' +
          'Os dados atuais serão guardados em uma cópia de segurança. Continuar?',
        'Restaurar backup',
      );
      if (!sim) return null;
      setTrabalho('Restaurando o backup...');
      await invocar('backup_importar', { caminho });
      location.reload();
      return null;
    });

  const ativar = () =>
    fazer(async () => {
      const pasta = await plataforma.abrirArquivo({ directory: true, title: 'Pasta para o backup automático' });
      if (pasta === null) return null;
      setTrabalho('Ativando o backup automático...');
      await invocar('backup_definir_pasta', { pasta });
      await buscarInfo();
      const primeiro = await invocar('backup_automatico', {});
      recarregar();
      return primeiro === null
        ? 'Backup automático ativado.'
        : `Backup automático ativado. Primeiro backup salvo em ${primeiro}`;
    });

  const desativar = () =>
    fazer(async () => {
      await invocar('backup_definir_pasta', { pasta: null });
      await buscarInfo();
      return 'Backup automático desativado.';
    });

  const status = statusBackup(info.ultimo);
  const trabalhando = trabalho !== '';

  return (
    <>
      <Topo titulo={nome} />
      <LinhaErro msg={erro} />
      {ok !== '' && <Bloco tipo="ok">{ok}</Bloco>}
      <div class="grade g2 colunas-config">
        <div class="painel">
          <div class="painel-titulo">
            <h2>Backup dos seus dados</h2>
          </div>
          <p class="suave">
            Seus dados ficam só neste computador. Faça backup com frequência: se o computador estragar ou for
            formatado, o backup é a única forma de recuperar as informações.
          </p>
          {status.aviso ? (
            <Bloco tipo="aviso">{status.texto}</Bloco>
          ) : (
            <p>
              Último backup: <b>{status.data}</b>
            </p>
          )}
          <div class="linha botoes">
            <button type="button" class="btn primario" disabled={trabalhando} onClick={() => void backupAgora()}>
              Fazer backup agora
            </button>
            <button type="button" class="btn" disabled={trabalhando} onClick={() => void restaurar()}>
              Restaurar um backup
            </button>
          </div>
          {trabalhando && (
            <p class="trabalhando" role="status">
              <span class="girando" aria-hidden="true" />
              {trabalho}
            </p>
          )}
          <h3 class="subtitulo">Backup automático</h3>
          <p class="suave pequeno">
            Uma vez por dia, ao entrar, o programa salva uma cópia na pasta escolhida e mantém as 10 mais recentes.
            Dica: escolha uma pasta do OneDrive ou Google Drive para ter cópia na nuvem, ou um pendrive.
          </p>
          {info.pasta !== null ? (
            <>
              <p class="quebra-longa">
                Pasta: <b>{info.pasta}</b>
              </p>
              <div class="linha botoes">
                <button type="button" class="btn" disabled={trabalhando} onClick={() => void ativar()}>
                  Trocar pasta
                </button>
                <button type="button" class="btn perigo" disabled={trabalhando} onClick={() => void desativar()}>
                  Desativar
                </button>
              </div>
            </>
          ) : (
            <button type="button" class="btn" disabled={trabalhando} onClick={() => void ativar()}>
              Escolher pasta e ativar
            </button>
          )}
        </div>
        <div>
          <PainelAparencia />
          <TrocarSenha fazer={fazer} ocupado={ocupado} />
          <div class="painel">
            <div class="painel-titulo">
              <h2>Sobre</h2>
            </div>
            <p class="suave">
              Marvu Zazoriza {versao}
              <br />
              Funciona 100% offline. Nenhum dado sai do seu computador.
              <br />
              {SITE}
            </p>
          </div>
        </div>
      </div>
    </>
  );
}

function TrocarSenha({ fazer, ocupado }: { fazer: Fazer; ocupado: boolean }) {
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
