import { useState } from 'preact/hooks';
import { Campo } from '../../componentes/Campo';
import { EntradaDinheiro } from '../../componentes/EntradaDinheiro';
import { DialogoFormulario, useEnvio } from '../../componentes/DialogoFormulario';
import { hoje, rotuloReferencia } from '../../formato/datas';
import { centavosParaTexto, formatarDinheiro, lerDinheiro } from '../../formato/dinheiro';
import { invocar } from '../../ponte/comandos';
import type { Conta, Fatura } from '../../ponte/tipos';
import { useSessao } from '../../sessao';

interface Props {
  cartao: Conta;
  fatura: Fatura;
  aoFechar: () => void;
  aoSalvar: () => void;
}

// Pagamento de uma fatura a partir de uma conta; pagar menos ou mais que o restante é decisão
// do lado nativo.
export function DialogoPagamento({ cartao, fatura, aoFechar, aoSalvar }: Props) {
  const { contas } = useSessao();
  const ofertadas = contas.filter((c) => c.ativa && c.tipo !== 'cartao');
  const falta = fatura.total - fatura.pago;
  const [escolhida, setConta] = useState<number | null>(null);
  const contaId = escolhida ?? ofertadas[0]?.id ?? null;
  const [valor, setValor] = useState(centavosParaTexto(falta));
  const [data, setData] = useState(hoje);
  const { erro, setErro, ocupado, enviar } = useEnvio(aoSalvar);

  function pagar() {
    const centavos = lerDinheiro(valor);
    if (centavos === null || centavos === 0) return setErro('Informe o valor pago.');
    if (contaId === null) return setErro('Escolha a conta de onde sai o pagamento.');
    void enviar(async () => {
      await invocar('fatura_pagar', {
        p: { cartao_id: cartao.id, conta_id: contaId, referencia: fatura.referencia, valor: centavos, data },
      });
    });
  }

  return (
    <DialogoFormulario
      titulo={`Pagar fatura ${rotuloReferencia(fatura.referencia)}`}
      form="form-pagar"
      rotulo="Confirmar pagamento"
      aoFechar={aoFechar}
      aoEnviar={pagar}
      erro={erro}
      ocupado={ocupado}
    >
      <p>
        {cartao.nome}: falta pagar <b>{formatarDinheiro(falta)}</b>.
      </p>
      <Campo rotulo="Pagar com a conta">
        <select value={contaId ?? ''} onChange={(e) => setConta(Number(e.currentTarget.value))}>
          {ofertadas.map((c) => (
            <option key={c.id} value={c.id}>
              {c.nome} (saldo {formatarDinheiro(c.saldo_atual)})
            </option>
          ))}
        </select>
      </Campo>
      <div class="campos-linha">
        <Campo rotulo="Valor pago (R$)">
          <EntradaDinheiro valor={valor} mudar={setValor} autoFocus />
        </Campo>
        <Campo rotulo="Data do pagamento">
          <input type="date" required value={data} onInput={(e) => setData(e.currentTarget.value)} />
        </Campo>
      </div>
    </DialogoFormulario>
  );
}
