import { useRef } from 'preact/hooks';
import { CabecaLista } from '../../compartilhado/lancamentos/CabecaLista';
import { LinhaLancamento } from '../../compartilhado/lancamentos/LinhaLancamento';
import { EspacoJanela } from '../../componentes/EspacoJanela';
import { useJanela } from '../../componentes/janela';
import { useLinhaEmFoco } from '../../componentes/linha_em_foco';
import { formatarDinheiro } from '../../formato/dinheiro';
import type { Lancamento } from '../../ponte/tipos';
import type { TotaisLista } from './regras';

// Separador do rodapé: espaço, espaço rígido, ponto médio, espaço rígido, espaço.
const SEP = ' \u00a0·\u00a0 ';

interface Props {
  lista: Lancamento[];
  conta: number | null;
  totais: TotaisLista;
  editar: (l: Lancamento) => void;
  duplicar: (l: Lancamento) => void;
  excluir: (l: Lancamento) => void;
  // A linha trazida à vista e focada quando chegar (a aberta pela busca).
  emFoco?: number | undefined;
}

// A tabela do mês com os totais no pé. Só as linhas à vista vão para o documento: o mês inteiro
// fica pronto de uma vez.
export function TabelaLancamentos({ lista, conta, totais, editar, duplicar, excluir, emFoco }: Props) {
  const corpo = useRef<HTMLTableSectionElement>(null);
  const { inicio, fim, altura } = useJanela(lista, corpo);
  useLinhaEmFoco(lista, emFoco, corpo, altura);
  return (
    <table class="tabela lancamentos" aria-rowcount={lista.length + 2}>
      <CabecaLista comAcoes={true} />
      <tbody ref={corpo}>
        {inicio > 0 && <EspacoJanela altura={inicio * altura} colunas={6} />}
        {lista.slice(inicio, fim).map((l, i) => (
          <LinhaLancamento
            key={l.id}
            l={l}
            conta={conta}
            indice={inicio + i + 2}
            aoEditar={editar}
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
  );
}
