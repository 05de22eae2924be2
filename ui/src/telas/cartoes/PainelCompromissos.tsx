import { LinhaErro } from '../../componentes/LinhaErro';
import type { Consulta } from '../../consulta';
import type { Compromissos } from '../../ponte/tipos';
import { cartoesDosMeses, GRAFICO_COMPROMISSOS } from './compromissos';
import { GraficoCompromissos } from './GraficoCompromissos';
import { TabelaCompromissos } from './TabelaCompromissos';
import { TabelaLimites } from './TabelaLimites';

// Mês a mês, o que as compras no cartão já tomaram dos meses que vêm, e quanto do limite de cada
// cartão isso prende.
export function PainelCompromissos({ consulta, aoSimular }: { consulta: Consulta<Compromissos>; aoSimular: () => void }) {
  const dados = consulta.dados;
  const cartoes = dados ? cartoesDosMeses(dados.meses, dados.cartoes) : [];
  return (
    <div class="painel compromissos">
      <div class="painel-titulo">
        <h2>Compromissos futuros</h2>
        {cartoes.length > 0 && (
          <span class="linha pequeno legenda">
            {cartoes.map((c) => (
              <span key={c.cartao_id} class="linha">
                <span class="bolinha" style={{ background: c.cor }} /> {c.nome}
              </span>
            ))}
          </span>
        )}
        <span class="espaco" />
        <button type="button" class="btn" onClick={aoSimular}>
          Simular compra
        </button>
      </div>
      <LinhaErro msg={consulta.erro} />
      {dados && dados.meses.length === 0 && <div class="vazio">Nenhuma parcela a pagar nos próximos meses.</div>}
      {dados && dados.meses.length > 0 && (
        <>
          <GraficoCompromissos dados={dados} />
          {dados.meses.length > GRAFICO_COMPROMISSOS.meses && (
            <p class="suave pequeno">O gráfico mostra os próximos {GRAFICO_COMPROMISSOS.meses} meses; a tabela mostra todos.</p>
          )}
          <TabelaCompromissos meses={dados.meses} cartoes={cartoes} />
        </>
      )}
      {dados && dados.cartoes.length > 0 && <TabelaLimites cartoes={dados.cartoes} />}
    </div>
  );
}
