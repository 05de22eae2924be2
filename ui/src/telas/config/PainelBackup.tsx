import { Bloco } from '../../componentes/Bloco';
import { Trabalhando } from '../../componentes/Trabalhando';
import { statusBackup } from './regras';
import type { EstadoConfiguracoes } from './useConfiguracoes';

// Backup agora, restauração e backup automático, com o que está em andamento.
export function PainelBackup({ t }: { t: EstadoConfiguracoes }) {
  const status = statusBackup(t.info.ultimo);
  const trabalhando = t.trabalho !== '';
  return (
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
        <button type="button" class="btn primario" disabled={trabalhando} onClick={() => void t.backupAgora()}>
          Fazer backup agora
        </button>
        <button type="button" class="btn" disabled={trabalhando} onClick={() => void t.restaurar()}>
          Restaurar um backup
        </button>
      </div>
      <Trabalhando texto={t.trabalho} />
      <h3 class="subtitulo">Backup automático</h3>
      <p class="suave pequeno">
        Uma vez por dia, ao entrar, o programa salva uma cópia na pasta escolhida e mantém as 10 mais recentes.
        Dica: escolha uma pasta do OneDrive ou Google Drive para ter cópia na nuvem, ou um pendrive.
      </p>
      {t.info.pasta !== null ? (
        <>
          <p class="quebra-longa">
            Pasta: <b>{t.info.pasta}</b>
          </p>
          <div class="linha botoes">
            <button type="button" class="btn" disabled={trabalhando} onClick={() => void t.ativar()}>
              Trocar pasta
            </button>
            <button type="button" class="btn perigo" disabled={trabalhando} onClick={() => void t.desativar()}>
              Desativar
            </button>
          </div>
        </>
      ) : (
        <button type="button" class="btn" disabled={trabalhando} onClick={() => void t.ativar()}>
          Escolher pasta e ativar
        </button>
      )}
    </div>
  );
}
