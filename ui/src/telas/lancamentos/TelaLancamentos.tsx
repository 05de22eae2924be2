import { useCallback, useRef, useState } from 'preact/hooks';
import { useAcao } from '../../acao';
import { BotaoImportar } from '../../compartilhado/importacao/BotaoImportar';
import { DialogoLancamento } from '../../compartilhado/lancamentos/DialogoLancamento';
import { excluirLancamento } from '../../compartilhado/lancamentos/excluir';
import { LinhaLancamento } from '../../compartilhado/lancamentos/LinhaLancamento';
import { EspacoJanela } from '../../componentes/EspacoJanela';
import { useJanela } from '../../componentes/janela';
import { useLinhaEmFoco } from '../../componentes/linha_em_foco';
import { LinhaErro } from '../../componentes/LinhaErro';
import { SeletorMes } from '../../componentes/SeletorMes';
import { Topo } from '../../componentes/Topo';
import { useComando } from '../../consulta';
import { hoje, mesAtual, primeiroDia, ultimoDia } from '../../formato/datas';
import { formatarDinheiro } from '../../formato/dinheiro';
import { escreverCsv } from '../../formato/salvar_csv';
import type { Lancamento } from '../../ponte/tipos';
import { useSessao } from '../../sessao';
import type { PropsTela } from '../secoes';
import { modeloDuplicado, nomeCsvMes, planilhaLancamentos, totaisLista } from './regras';

const TIPOS = [
  ['', 'Todos os tipos'],
  ['entrada', 'Entradas'],
  ['saida', 'Saídas'],
  ['transferencia', 'Transferências'],
] as const;

// Separador do rodapé: espaço, espaço rígido, ponto médio, espaço rígido, espaço.
const SEP = ' \u00a0·\u00a0 ';

const SEM_LINHAS: Lancamento[] = [];

const numeroOuNulo = (v: string) => (v === '' ? null : Number(v));

// Lançamentos de um mês com filtros, totais, planilha e as ações de cada linha.
// Aberta pela busca, começa no mês do lançamento achado, com a linha dele em foco.
export function TelaLancamentos({ nome, abrir }: PropsTela) {
  const { contas, categorias, recarregar, novoLancamento } = useSessao();
  const [mes, setMes] = useState(() => abrir?.mes ?? mesAtual());
  const [conta, setConta] = useState<number | null>(null);
  const [categoria, setCategoria] = useState<number | null>(null);
  const [tipo, setTipo] = useState('');
  const [texto, setTexto] = useState('');
  const [editando, setEditando] = useState<Lancamento | null>(null);
  const { erro: erroAcao, rodar: agir } = useAcao();
  const consulta = useComando('lancamentos_listar', {
    f: { inicio: primeiroDia(mes), fim: ultimoDia(mes), conta_id: conta, categoria_id: categoria, tipo, texto },
  });
  const lista = consulta.dados ?? SEM_LINHAS;
  const totais = totaisLista(lista, conta);
  // Só as linhas à vista vão para o documento: o mês inteiro fica pronto de uma vez.
  const corpo = useRef<HTMLTableSectionElement>(null);
  const { inicio, fim, altura } = useJanela(lista, corpo);
  useLinhaEmFoco(lista, abrir?.id, corpo, altura);

  const duplicar = useCallback((l: Lancamento) => novoLancamento(l.tipo, modeloDuplicado(l, hoje())), [novoLancamento]);
  const excluir = useCallback(
    (l: Lancamento) =>
      void agir(async () => {
        if (await excluirLancamento(l)) recarregar();
      }),
    [agir, recarregar],
  );

  return (
    <>
      <Topo titulo={nome}>
        <BotaoImportar />
        <button
          type="button"
          class="btn"
          onClick={() => void agir(() => escreverCsv(nomeCsvMes(mes), planilhaLancamentos(lista, conta)))}
        >
          Exportar Excel (CSV)
        </button>
        <button type="button" class="btn" onClick={() => novoLancamento('entrada')}>
          + Entrada
        </button>
        <button type="button" class="btn primario" onClick={() => novoLancamento('saida')}>
          + Saída
        </button>
      </Topo>
      <LinhaErro msg={erroAcao || consulta.erro} />
      <div class="filtros">
        <SeletorMes valor={mes} mudar={setMes} />
        <div class="filtro">
          <select aria-label="Conta" value={conta ?? ''} onChange={(e) => setConta(numeroOuNulo(e.currentTarget.value))}>
            <option value="">Todas as contas</option>
            {contas.map((c) => (
              <option key={c.id} value={c.id}>
                {c.nome}
              </option>
            ))}
          </select>
        </div>
        <div class="filtro">
          <select aria-label="Tipo" value={tipo} onChange={(e) => setTipo(e.currentTarget.value)}>
            {TIPOS.map(([valor, rotulo]) => (
              <option key={valor} value={valor}>
                {rotulo}
              </option>
            ))}
          </select>
        </div>
        <div class="filtro">
          <select
            aria-label="Categoria"
            value={categoria ?? ''}
            onChange={(e) => setCategoria(numeroOuNulo(e.currentTarget.value))}
          >
            <option value="">Todas as categorias</option>
            {categorias.map((c) => (
              <option key={c.id} value={c.id}>
                {c.nome}
              </option>
            ))}
          </select>
        </div>
        <div class="filtro">
          <input
            type="search"
            aria-label="Buscar descrição"
            placeholder="Buscar descrição..."
            value={texto}
            onInput={(e) => setTexto(e.currentTarget.value)}
          />
        </div>
      </div>
      <div class="painel">
        {lista.length === 0 ? (
          <div class="vazio">{consulta.dados === undefined ? 'Carregando...' : 'Nenhum lançamento neste período.'}</div>
        ) : (
          <table class="tabela lancamentos" aria-rowcount={lista.length + 2}>
            <thead>
              <tr aria-rowindex={1}>
                <th class="col-data">Data</th>
                <th class="col-texto">Descrição</th>
                <th class="col-etiqueta">Categoria</th>
                <th class="col-conta">Conta</th>
                <th class="col-valor direita">Valor</th>
                <th class="col-acoes">
                  <span class="so-leitor">Ações</span>
                </th>
              </tr>
            </thead>
            <tbody ref={corpo}>
              {inicio > 0 && <EspacoJanela altura={inicio * altura} colunas={6} />}
              {lista.slice(inicio, fim).map((l, i) => (
                <LinhaLancamento
                  key={l.id}
                  l={l}
                  conta={conta}
                  indice={inicio + i + 2}
                  aoEditar={setEditando}
                  aoDuplicar={duplicar}
                  aoExcluir={excluir}
                />
              ))}
              {fim < lista.length && <EspacoJanela altura={(lista.length - fim) * altura} colunas={6} />}
            </tbody>
            <tfoot>
              <tr aria-rowindex={lista.length + 2}>
                <td colSpan={4} class="direita">
                  Entradas <span class="pos">{formatarDinheiro(totais.entradas)}</span>
                  {SEP}Saídas <span class="neg">{formatarDinheiro(totais.saidas)}</span>
                  {SEP}Resultado
                </td>
                <td class={`direita valor-lanc ${totais.resultado >= 0 ? 'pos' : 'neg'}`}>
                  {formatarDinheiro(totais.resultado)}
                </td>
                <td />
              </tr>
            </tfoot>
          </table>
        )}
      </div>
      {editando !== null && (
        <DialogoLancamento
          editar={editando}
          tipoInicial={editando.tipo}
          aoFechar={() => setEditando(null)}
          aoSalvar={() => {
            setEditando(null);
            recarregar();
          }}
        />
      )}
    </>
  );
}
