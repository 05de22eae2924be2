import { useState } from 'preact/hooks';
import { useAcao } from '../../acao';
import { fracoes } from '../../compartilhado/barras';
import { LinhaErro } from '../../componentes/LinhaErro';
import { useComando } from '../../consulta';
import { hoje, mesAtual, mostrarData, primeiroDia, ultimoDia } from '../../formato/datas';
import { formatarDinheiro } from '../../formato/dinheiro';
import { escreverCsv } from '../../formato/salvar_csv';
import type { TipoCategoria, TotalCategoria } from '../../ponte/tipos';
import type { Periodo } from '../navegacao';
import { nomeCsvCategorias, participacao, planilhaCategorias, totalPeriodo } from './regras';

const SEM_LINHAS: TotalCategoria[] = [];

// Totais por categoria num período qualquer (o mês atual, ou o pedido ao abrir), com a
// participação de cada uma.
export function AbaCategorias({ periodo }: { periodo: Periodo | null }) {
  const [inicio, setInicio] = useState(() => periodo?.inicio ?? primeiroDia(mesAtual()));
  const [fim, setFim] = useState(() => periodo?.fim ?? ultimoDia(mesAtual()));
  const [tipo, setTipo] = useState<TipoCategoria>('saida');
  const { erro: erroAcao, rodar } = useAcao();
  // Com uma data apagada nada é buscado e as linhas anteriores ficam.
  const consulta = useComando('rel_categorias', inicio !== '' && fim !== '' ? { inicio, fim, tipo } : null);
  const linhas = consulta.dados ?? SEM_LINHAS;
  const total = totalPeriodo(linhas);
  const partes = fracoes(linhas);

  const exportar = () => rodar(() => escreverCsv(nomeCsvCategorias(tipo, inicio, fim), planilhaCategorias(linhas)));

  return (
    <>
      <LinhaErro msg={erroAcao || consulta.erro} />
      <h2 class="so-impressao titulo-impressao">
        {tipo === 'saida' ? 'Saídas' : 'Entradas'} por categoria, de {mostrarData(inicio)} a {mostrarData(fim)}
      </h2>
      <div class="filtros filtros-periodo nao-imprimir">
        <div class={`abas ${tipo}`} role="group" aria-label="Tipo">
          {(
            [
              ['saida', 'Saídas'],
              ['entrada', 'Entradas'],
            ] as const
          ).map(([t, rotulo]) => (
            <button key={t} type="button" class={t === tipo ? 'ativo' : ''} aria-pressed={t === tipo} onClick={() => setTipo(t)}>
              {rotulo}
            </button>
          ))}
        </div>
        <span class="suave">de</span>
        <div class="filtro">
          <input type="date" aria-label="Início" value={inicio} onInput={(e) => setInicio(e.currentTarget.value)} />
        </div>
        <span class="suave">até</span>
        <div class="filtro">
          <input type="date" aria-label="Fim" value={fim} onInput={(e) => setFim(e.currentTarget.value)} />
        </div>
        <button
          type="button"
          class="btn mini"
          onClick={() => {
            setInicio(primeiroDia(mesAtual()));
            setFim(ultimoDia(mesAtual()));
          }}
        >
          Este mês
        </button>
        <button
          type="button"
          class="btn mini"
          onClick={() => {
            setInicio(`${mesAtual().ano}-01-01`);
            setFim(hoje());
          }}
        >
          Este ano
        </button>
        <span class="espaco" />
        <button type="button" class="btn nao-imprimir" onClick={() => void exportar()}>
          Exportar Excel (CSV)
        </button>
      </div>
      <div class="painel">
        {linhas.length === 0 ? (
          <div class="vazio">Nada neste período.</div>
        ) : (
          <>
            {linhas.map((l, i) => (
              <div key={l.categoria_id ?? `sem-${i}`} class="categoria-barra">
                <div class="linha">
                  <span class="bolinha" style={{ background: l.cor }} />
                  <span class="cortado" title={l.nome}>
                    {l.nome}
                  </span>
                  <span class="suave pequeno sem-quebra">({l.quantidade})</span>
                  <span class="espaco" />
                  <span class="suave pequeno sem-quebra">{participacao(l.total, total)}%</span>
                  <b class="total-categoria">{formatarDinheiro(l.total)}</b>
                </div>
                <div class="barra">
                  <div style={{ width: `${(partes[i] ?? 0) * 100}%`, background: l.cor }} />
                </div>
              </div>
            ))}
            <div class="linha total-periodo">
              <b>Total</b>
              <span class="espaco" />
              <b class="total-categoria">{formatarDinheiro(total)}</b>
            </div>
          </>
        )}
      </div>
    </>
  );
}
