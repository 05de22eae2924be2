import { Bloco } from '../../componentes/Bloco';
import { LinhaErro } from '../../componentes/LinhaErro';
import { Topo } from '../../componentes/Topo';
import { SITE } from '../../fabricante';
import type { PropsTela } from '../navegacao';
import { PainelAparencia } from './PainelAparencia';
import { PainelBackup } from './PainelBackup';
import { TrocarSenha } from './TrocarSenha';
import { useConfiguracoes } from './useConfiguracoes';

// Backup agora, restauração, backup automático, aparência e senha.
export function TelaConfiguracoes({ nome }: PropsTela) {
  const t = useConfiguracoes();
  return (
    <>
      <Topo titulo={nome} />
      <LinhaErro msg={t.erro} />
      {t.ok !== '' && <Bloco tipo="ok">{t.ok}</Bloco>}
      <div class="grade g2 colunas-config">
        <PainelBackup t={t} />
        <div>
          <PainelAparencia />
          <TrocarSenha fazer={t.fazer} ocupado={t.ocupado} />
          <div class="painel">
            <div class="painel-titulo">
              <h2>Sobre</h2>
            </div>
            <p class="suave">
              Marvu Zazoriza {t.versao}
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
