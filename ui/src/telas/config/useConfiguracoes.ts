// Estado e passos da tela de configurações: backup agora, restauração e backup automático, cada
// um com o texto de sucesso, a linha de erro e o indicador de trabalho longo.
import { useEffect, useState } from 'preact/hooks';
import { useAcao } from '../../acao';
import { FILTRO_BACKUP, nomeBackup } from '../../compartilhado/backup';
import { confirmar } from '../../ponte/caixas';
import { invocar } from '../../ponte/comandos';
import { plataforma } from '../../ponte/em_uso';
import { textoErro } from '../../ponte/erro';
import type { BackupInfo } from '../../ponte/tipos';
import { useSessao } from '../../sessao';

// Roda um passo da tela; o texto que ele devolve aparece como sucesso, null não mostra nada.
export type Fazer = (passo: () => Promise<string | null>) => Promise<void>;

const PERGUNTA_RESTAURAR =
  'Restaurar este backup vai SUBSTITUIR todos os dados atuais pelos do arquivo.\n\n' +
  'Os dados atuais serão guardados em uma cópia de segurança. Continuar?';

export function useConfiguracoes() {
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
      if (!(await confirmar(PERGUNTA_RESTAURAR, 'Restaurar backup'))) return null;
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

  return { info, versao, erro, ok, ocupado, trabalho, fazer, backupAgora, restaurar, ativar, desativar };
}

export type EstadoConfiguracoes = ReturnType<typeof useConfiguracoes>;
