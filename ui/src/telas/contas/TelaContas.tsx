import { useState } from 'preact/hooks';
import { useAcao } from '../../acao';
import { DialogoConta } from '../../compartilhado/contas/DialogoConta';
import { modeloConta } from '../../compartilhado/contas/regras';
import { BotaoImportar } from '../../compartilhado/importacao/BotaoImportar';
import { AcaoLinha } from '../../componentes/AcaoLinha';
import { LinhaErro } from '../../componentes/LinhaErro';
import { Topo } from '../../componentes/Topo';
import { formatarDinheiro } from '../../formato/dinheiro';
import { ROTULO_TIPO_CONTA } from '../../formato/tabelas';
import { confirmar } from '../../ponte/caixas';
import { invocar } from '../../ponte/comandos';
import type { Conta, ContaIn } from '../../ponte/tipos';
import { useSessao } from '../../sessao';
import type { PropsTela } from '../navegacao';
import { totalAtivas } from './regras';

const neg = (v: number) => (v < 0 ? 'neg' : '');

// Contas bancárias e carteira, ativas e inativas, com o saldo de hoje e o previsto.
export function TelaContas({ nome }: PropsTela) {
  const { contas, recarregar } = useSessao();
  const [aberta, setAberta] = useState<ContaIn | null>(null);
  const { erro, rodar } = useAcao();
  const listadas = contas.filter((c) => c.tipo !== 'cartao');
  const total = totalAtivas(listadas);

  const excluir = (c: Conta) =>
    rodar(async () => {
      if (!(await confirmar(`Excluir a conta "${c.nome}"?`))) return;
      await invocar('conta_excluir', { id: c.id });
      recarregar();
    });

  return (
    <>
      <Topo titulo={nome}>
        <BotaoImportar />
        <button type="button" class="btn primario" onClick={() => setAberta(modeloConta('banco'))}>
          + Nova conta
        </button>
      </Topo>
      <LinhaErro msg={erro} />
      <div class="painel">
        <table class="tabela">
          <thead>
            <tr>
              <th>Conta</th>
              <th>Tipo</th>
              <th class="direita">Saldo hoje</th>
              <th class="direita">Saldo previsto</th>
              <th />
            </tr>
          </thead>
          <tbody>
            {listadas.map((c) => (
              <tr key={c.id} class={c.ativa ? undefined : 'inativa'}>
                <td class="encolhe col-texto">
                  <div class="linha">
                    <span class="bolinha" style={{ background: c.cor }} />
                    <span class="cortado" title={c.nome}>
                      {c.nome}
                      {!c.ativa && ' (inativa)'}
                    </span>
                  </div>
                </td>
                <td class="suave sem-quebra">{ROTULO_TIPO_CONTA[c.tipo]}</td>
                <td class={`direita sem-quebra ${neg(c.saldo_atual)}`}>
                  <b>{formatarDinheiro(c.saldo_atual)}</b>
                </td>
                <td class="direita suave sem-quebra">{formatarDinheiro(c.saldo_previsto)}</td>
                <td class="acoes">
                  <AcaoLinha rotulo="Editar" icone="✎" aoClicar={() => setAberta({ ...c })} />{' '}
                  <AcaoLinha rotulo="Excluir" icone="✕" perigo aoClicar={() => void excluir(c)} />
                </td>
              </tr>
            ))}
          </tbody>
          <tfoot>
            <tr>
              <td colSpan={2}>Total (contas ativas)</td>
              <td class={`direita sem-quebra ${neg(total)}`}>{formatarDinheiro(total)}</td>
              <td colSpan={2} />
            </tr>
          </tfoot>
        </table>
      </div>
      <p class="suave pequeno">
        “Saldo previsto” inclui lançamentos com data futura. Cartões de crédito ficam na tela própria.
      </p>
      {aberta !== null && (
        <DialogoConta
          conta={aberta}
          aoFechar={() => setAberta(null)}
          aoSalvar={() => {
            setAberta(null);
            recarregar();
          }}
        />
      )}
    </>
  );
}
