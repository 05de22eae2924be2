import { useAcao } from '../../acao';
import { Indicador } from '../../componentes/Indicador';
import { LinhaErro } from '../../componentes/LinhaErro';
import { hoje, mostrarData } from '../../formato/datas';
import { formatarDinheiro } from '../../formato/dinheiro';
import { escreverCsv } from '../../formato/salvar_csv';
import { ROTULO_TIPO_CONTA } from '../../formato/tabelas';
import { useSessao } from '../../sessao';
import { patrimonio, planilhaSaldos } from './regras';

const neg = (v: number) => (v < 0 ? 'neg' : '');

// Saldo de cada conta e cartão ativo hoje, e o patrimônio líquido.
export function AbaSaldos() {
  const { contas } = useSessao();
  const { erro, rodar } = useAcao();
  const p = patrimonio(contas);
  const dia = hoje();

  const exportar = () => rodar(() => escreverCsv(`saldos-${dia}.csv`, planilhaSaldos(p.contas)));

  return (
    <>
      <LinhaErro msg={erro} />
      <h2 class="so-impressao titulo-impressao">Saldo por conta em {mostrarData(dia)}</h2>
      <div class="grade g3">
        <Indicador rotulo="Saldo em contas">{formatarDinheiro(p.emContas)}</Indicador>
        <Indicador rotulo="Em aberto nos cartões" classe="neg">
          {formatarDinheiro(p.emAberto)}
        </Indicador>
        <Indicador rotulo="Patrimônio líquido" classe={p.liquido >= 0 ? 'pos' : 'neg'}>
          {formatarDinheiro(p.liquido)}
        </Indicador>
      </div>
      <div class="painel">
        <div class="painel-titulo">
          <h2>Posição em {mostrarData(dia)}</h2>
          <button type="button" class="btn nao-imprimir" onClick={() => void exportar()}>
            Exportar Excel (CSV)
          </button>
        </div>
        <table class="tabela">
          <thead>
            <tr>
              <th>Conta</th>
              <th>Tipo</th>
              <th class="direita">Saldo hoje</th>
              <th class="direita">Saldo previsto</th>
            </tr>
          </thead>
          <tbody>
            {p.contas.map((c) => (
              <tr key={c.id}>
                <td class="encolhe col-texto">
                  <div class="linha">
                    <span class="bolinha" style={{ background: c.cor }} />
                    <span class="cortado" title={c.nome}>
                      {c.nome}
                    </span>
                  </div>
                </td>
                <td class="suave sem-quebra">{ROTULO_TIPO_CONTA[c.tipo]}</td>
                <td class={`direita sem-quebra ${neg(c.saldo_atual)}`}>{formatarDinheiro(c.saldo_atual)}</td>
                <td class={`direita sem-quebra ${neg(c.saldo_previsto)}`}>{formatarDinheiro(c.saldo_previsto)}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
      <p class="suave pequeno">Em cartões, o saldo negativo é o valor devido (incluindo parcelas futuras).</p>
    </>
  );
}
