import { useRef } from 'preact/hooks';
import { EscolhaCategoria } from '../../componentes/Escolhas';
import { EspacoJanela } from '../../componentes/EspacoJanela';
import { useJanela } from '../../componentes/janela';
import { mostrarData } from '../../formato/datas';
import { formatarDinheiro } from '../../formato/dinheiro';
import type { Categoria } from '../../ponte/tipos';
import { compraParcelada, textoParcela, textoSituacao } from './regras';
import type { LinhaMarcada } from './useImportacao';

interface Props {
  linhas: readonly LinhaMarcada[];
  cartao: boolean;
  categorias: readonly Categoria[];
  mudar: (k: number, parte: Partial<LinhaMarcada>) => void;
}

// A prévia linha a linha; só as linhas à vista vão para o documento.
export function TabelaPrevia({ linhas, cartao, categorias, mudar }: Props) {
  const corpo = useRef<HTMLTableSectionElement>(null);
  const { inicio, fim, altura } = useJanela(linhas, corpo);
  const parcelas = cartao && linhas.some((l) => l.parcela);
  return (
    <table class="tabela tabela-importacao">
      <thead>
        <tr>
          <th>
            <span class="so-leitor">Importar</span>
          </th>
          <th>Data</th>
          <th>Descrição</th>
          <th class="direita">Valor</th>
          <th>Situação</th>
          <th>Categoria</th>
          {parcelas && <th>Parcela</th>}
        </tr>
      </thead>
      <tbody ref={corpo}>
        {inicio > 0 && <EspacoJanela altura={inicio * altura} colunas={7} />}
        {linhas.slice(inicio, fim).map((l, j) => {
          const k = inicio + j;
          const nova = l.situacao === 'nova';
          return (
            <tr key={k}>
              <td>
                <input
                  type="checkbox"
                  aria-label={`Importar ${l.descricao}`}
                  checked={l.marcada}
                  disabled={!nova}
                  onChange={(e) => mudar(k, { marcada: e.currentTarget.checked })}
                />
              </td>
              <td class="col-data">{mostrarData(l.data)}</td>
              <td class="encolhe col-texto">
                <div class="cortado" title={l.descricao}>
                  {l.descricao}
                </div>
              </td>
              <td class={`direita sem-quebra ${l.valor < 0 ? 'neg' : 'pos'}`}>{formatarDinheiro(l.valor)}</td>
              <td class={`sem-quebra ${nova ? '' : 'suave'}`}>{textoSituacao(l)}</td>
              <td>
                <EscolhaCategoria
                  aria-label={`Categoria de ${l.descricao}`}
                  valor={l.categoria_id}
                  mudar={(id) => mudar(k, { categoria_id: id })}
                  categorias={categorias.filter((c) => c.tipo === (l.valor < 0 ? 'saida' : 'entrada'))}
                  disabled={!nova}
                />
              </td>
              {parcelas && <td class="sem-quebra">{compraParcelada(l, cartao) && textoParcela(l)}</td>}
            </tr>
          );
        })}
        {fim < linhas.length && <EspacoJanela altura={(linhas.length - fim) * altura} colunas={7} />}
      </tbody>
    </table>
  );
}
