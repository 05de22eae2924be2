import { BotaoImportar } from '../../compartilhado/importacao/BotaoImportar';
import { DialogoLancamento } from '../../compartilhado/lancamentos/DialogoLancamento';
import { LinhaErro } from '../../componentes/LinhaErro';
import { Topo } from '../../componentes/Topo';
import { Trabalhando } from '../../componentes/Trabalhando';
import { useSessao } from '../../sessao';
import type { PropsTela } from '../navegacao';
import { FiltrosLancamentos } from './FiltrosLancamentos';
import { TabelaLancamentos } from './TabelaLancamentos';
import { useLancamentos } from './useLancamentos';

// Lançamentos de um mês com filtros, totais, planilha e as ações de cada linha. Aberta pela
// busca, mostra o mês do lançamento achado com a linha dele em foco.
export function TelaLancamentos({ nome, intencao }: PropsTela) {
  const { contas, categorias } = useSessao();
  const achado = intencao?.secao === 'lancamentos' ? intencao : undefined;
  const t = useLancamentos(achado?.mes);
  return (
    <>
      <Topo titulo={nome}>
        <BotaoImportar aoImportar={t.irParaMes} />
        <button type="button" class="btn" onClick={t.exportar}>
          Exportar Excel (CSV)
        </button>
        <button type="button" class="btn" onClick={() => t.novoLancamento('entrada')}>
          + Entrada
        </button>
        <button type="button" class="btn primario" onClick={() => t.novoLancamento('saida')}>
          + Saída
        </button>
      </Topo>
      <LinhaErro msg={t.erro} />
      <Trabalhando texto={t.trabalho} />
      <FiltrosLancamentos f={t.filtros} contas={contas} categorias={categorias} />
      <div class="painel">
        {t.lista.length === 0 ? (
          <div class="vazio">{t.carregando ? 'Carregando...' : 'Nenhum lançamento neste período.'}</div>
        ) : (
          <TabelaLancamentos
            lista={t.lista}
            conta={t.filtros.conta}
            totais={t.totais}
            editar={t.setEditando}
            duplicar={t.duplicar}
            excluir={t.excluir}
            emFoco={achado?.id}
          />
        )}
      </div>
      {t.editando !== null && (
        <DialogoLancamento editar={t.editando} tipoInicial={t.editando.tipo} aoFechar={() => t.setEditando(null)} aoSalvar={t.salvo} />
      )}
    </>
  );
}
