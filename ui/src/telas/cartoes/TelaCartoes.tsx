import { modeloConta } from '../../compartilhado/contas/regras';
import { LinhaErro } from '../../componentes/LinhaErro';
import { Topo } from '../../componentes/Topo';
import type { PropsTela } from '../navegacao';
import { DialogosCartoes } from './DialogosCartoes';
import { ListaFaturas } from './ListaFaturas';
import { PainelCompromissos } from './PainelCompromissos';
import { PainelFatura } from './PainelFatura';
import { PlacaCartao } from './PlacaCartao';
import { useCartoes } from './useCartoes';

// Cartões como placas coloridas, as faturas do cartão mostrado e as compras de uma fatura.
export function TelaCartoes({ nome }: PropsTela) {
  const t = useCartoes();
  const { cartao } = t;
  const novoCartao = () => t.setAberta(modeloConta('cartao'));

  return (
    <>
      <Topo titulo={nome}>
        <button type="button" class="btn" onClick={novoCartao}>
          + Novo cartão
        </button>
        {cartao && (
          <>
            <button
              type="button"
              class="btn"
              title="Devolução de uma compra, creditada no cartão"
              onClick={() => t.novoLancamento('entrada', undefined, cartao.id)}
            >
              + Estorno
            </button>
            <button type="button" class="btn primario" onClick={() => t.novoLancamento('saida')}>
              + Compra
            </button>
          </>
        )}
      </Topo>
      <LinhaErro msg={t.erro} />
      {cartao === undefined ? (
        <div class="painel vazio">
          Nenhum cartão cadastrado.
          <br />
          <br />
          <button type="button" class="btn primario" onClick={novoCartao}>
            Cadastrar meu primeiro cartão
          </button>
        </div>
      ) : (
        <>
          <div class="grade g4 cartoes">
            {t.cartoes.map((c) => (
              <PlacaCartao
                key={c.id}
                c={c}
                limite={t.limites.find((l) => l.cartao_id === c.id)}
                sel={c.id === cartao.id}
                aoEscolher={() => t.setEscolhido(c.id)}
              />
            ))}
          </div>
          <div class="faturas">
            <div class="painel lista-faturas">
              <div class="painel-titulo">
                <h2>Faturas</h2>
                <span>
                  <button type="button" class="btn mini" onClick={() => t.setAberta({ ...cartao })}>
                    Editar
                  </button>{' '}
                  <button type="button" class="btn mini perigo" onClick={() => t.excluirCartao(cartao)}>
                    Excluir
                  </button>
                </span>
              </div>
              <ListaFaturas
                faturas={t.faturas}
                escolhida={t.referencia}
                escolher={t.setReferencia}
                rotulo={`Faturas do cartão ${cartao.nome}`}
              />
            </div>
            <PainelFatura
              cartao={cartao}
              fatura={t.fatura}
              itens={t.itens}
              titulo={t.tituloFatura}
              exportar={t.exportar}
              pagar={t.setPagando}
              editar={t.setEditando}
              excluir={t.excluir}
            />
          </div>
          <PainelCompromissos consulta={t.compromissos} aoSimular={() => t.setSimulando(true)} />
        </>
      )}
      <DialogosCartoes t={t} />
    </>
  );
}
