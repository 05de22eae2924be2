import type { JSX } from 'preact';
import { Selo } from '../../compartilhado/recorrentes/Selo';
import { AcaoLinha } from '../../componentes/AcaoLinha';
import { mostrarData } from '../../formato/datas';
import { formatarDinheiro } from '../../formato/dinheiro';
import { COR_PADRAO } from '../../formato/tabelas';
import type { Recorrencia } from '../../ponte/tipos';

// Cliques no selo e nos botões não abrem o diálogo da linha.
const parar = (e: JSX.TargetedMouseEvent<HTMLTableCellElement>) => e.stopPropagation();

interface Props {
  r: Recorrencia;
  editar: () => void;
  excluir: () => void;
  lancar: () => void;
}

// Uma conta fixa: um clique na linha edita; o selo lança a do mês.
export function LinhaRecorrencia({ r, editar, excluir, lancar }: Props) {
  return (
    <tr class={r.ativa ? 'clicavel' : 'clicavel pausada'} title="Clique para editar" onClick={editar}>
      <td class="col-data">{mostrarData(r.vencimento)}</td>
      <td class="encolhe col-texto">
        <div class="cortado" title={r.descricao}>
          {r.descricao}
        </div>
        <div class="suave pequeno sem-quebra">Todo dia {r.dia}</div>
      </td>
      <td class="encolhe col-etiqueta">
        <span class="etiqueta cortado" title={r.categoria_nome ?? undefined}>
          <span class="bolinha" style={{ background: r.categoria_cor ?? COR_PADRAO.semCategoria }} />
          {r.categoria_nome ?? 'Sem categoria'}
        </span>
      </td>
      <td class="suave encolhe col-conta">
        <div class="cortado" title={r.conta_nome}>
          {r.conta_nome}
        </div>
      </td>
      <td class={`direita valor-lanc ${r.tipo === 'entrada' ? 'pos' : 'neg'}`}>
        {formatarDinheiro(r.tipo === 'entrada' ? r.valor : -r.valor)}
      </td>
      <td class="col-situacao" onClick={parar}>
        <Selo r={r} aoLancar={lancar} />
      </td>
      <td class="acoes" onClick={parar}>
        <AcaoLinha rotulo="Editar" icone="✎" aoClicar={editar} />{' '}
        <AcaoLinha rotulo="Excluir" icone="✕" perigo aoClicar={excluir} />
      </td>
    </tr>
  );
}
