import { Campo } from '../../componentes/Campo';
import { EntradaDinheiro } from '../../componentes/EntradaDinheiro';
import { EscolhaConta } from '../../componentes/Escolhas';
import { LinhaErro } from '../../componentes/LinhaErro';
import { ResultadoSimulacao } from './ResultadoSimulacao';
import type { EstadoSimulacao } from './useSimulacao';

// A compra a simular (cartão, data, valor, parcelas) e o resultado, quando há o que simular.
export function CamposSimulacao({ t }: { t: EstadoSimulacao }) {
  return (
    <>
      <div class="campos-linha">
        <Campo rotulo="Cartão">
          <EscolhaConta valor={t.cartao?.id ?? null} mudar={t.setCartao} contas={t.cartoes} />
        </Campo>
        <Campo rotulo="Data da compra">
          <input type="date" required value={t.data} onInput={(e) => t.setData(e.currentTarget.value)} />
        </Campo>
      </div>
      <div class="campos-linha">
        <Campo rotulo="Valor total da compra (R$)">
          <EntradaDinheiro valor={t.valor} mudar={t.setValor} autoFocus />
        </Campo>
        <Campo rotulo="Parcelas">
          <input
            type="number"
            min={1}
            max={120}
            step={1}
            value={t.parcelas}
            onInput={(e) => t.setParcelas(e.currentTarget.value)}
          />
        </Campo>
      </div>
      <LinhaErro msg={t.erroSimulacao} />
      {t.resultado && <ResultadoSimulacao r={t.resultado} limite={t.cartao?.limite ?? 0} />}
      {!t.pronto && <p class="suave">Informe o valor e a data para ver em que faturas a compra cai.</p>}
    </>
  );
}
