import { useState } from 'preact/hooks';
import { Campo } from '../../componentes/Campo';
import { EntradaDinheiro } from '../../componentes/EntradaDinheiro';
import { DialogoFormulario, useEnvio } from '../../componentes/DialogoFormulario';
import { SeletorCor } from '../../componentes/SeletorCor';
import { centavosParaTexto } from '../../formato/dinheiro';
import { PALETA, ROTULO_TIPO_CONTA } from '../../formato/tabelas';
import { LIMITE_NOME } from '../../limites';
import { invocar } from '../../ponte/comandos';
import type { ContaIn } from '../../ponte/tipos';
import { contaParaSalvar } from './regras';

interface Props {
  conta: ContaIn;
  aoFechar: () => void;
  aoSalvar: () => void;
}

// Dia de fechamento ou vencimento digitado; campo vazio vai como nada.
const dia = (texto: string) => (texto === '' ? null : Number(texto));

// Conta, carteira ou cartão, novo ou editado. Um cartão nunca vira conta nem o contrário.
export function DialogoConta({ conta, aoFechar, aoSalvar }: Props) {
  const [c, setC] = useState(conta);
  const [saldo, setSaldo] = useState(centavosParaTexto(Math.abs(conta.saldo_inicial)));
  const [negativo, setNegativo] = useState(conta.saldo_inicial < 0);
  const [limite, setLimite] = useState(centavosParaTexto(conta.limite));
  const { erro, setErro, ocupado, enviar } = useEnvio(aoSalvar);
  const cartao = c.tipo === 'cartao';
  const editando = c.id !== null && c.id !== undefined;
  const mudar = (parte: Partial<ContaIn>) => setC((atual) => ({ ...atual, ...parte }));
  const titulo = editando ? (cartao ? 'Editar cartão' : 'Editar conta') : cartao ? 'Novo cartão de crédito' : 'Nova conta';

  function salvar() {
    const registro = contaParaSalvar(c, saldo, negativo, limite);
    if (registro === null) return setErro('Valor inválido.');
    void enviar(async () => {
      await invocar('conta_salvar', { c: registro });
    });
  }

  return (
    <DialogoFormulario titulo={titulo} form="form-conta" aoFechar={aoFechar} aoEnviar={salvar} erro={erro} ocupado={ocupado}>
      <Campo rotulo="Nome">
        <input
          type="text"
          value={c.nome}
          maxLength={LIMITE_NOME}
          autoFocus
          placeholder={cartao ? 'Ex.: Nubank, Itaú Visa' : 'Ex.: Banco do Brasil, Poupança'}
          onInput={(e) => mudar({ nome: e.currentTarget.value })}
        />
      </Campo>
      {cartao ? (
        <>
          <Campo rotulo="Limite (R$)">
            <EntradaDinheiro valor={limite} mudar={setLimite} />
          </Campo>
          <div class="campos-linha">
            <Campo rotulo="Dia do fechamento">
              <input
                type="number"
                min={1}
                max={31}
                step={1}
                value={c.dia_fechamento ?? ''}
                onInput={(e) => mudar({ dia_fechamento: dia(e.currentTarget.value) })}
              />
            </Campo>
            <Campo rotulo="Dia do vencimento">
              <input
                type="number"
                min={1}
                max={31}
                step={1}
                value={c.dia_vencimento ?? ''}
                onInput={(e) => mudar({ dia_vencimento: dia(e.currentTarget.value) })}
              />
            </Campo>
          </div>
          <p class="suave pequeno">Compras feitas no dia do fechamento ou depois entram na fatura seguinte.</p>
        </>
      ) : (
        <>
          <Campo rotulo="Tipo">
            <select value={c.tipo} onChange={(e) => mudar({ tipo: e.currentTarget.value as 'banco' | 'carteira' })}>
              <option value="banco">{ROTULO_TIPO_CONTA.banco}</option>
              <option value="carteira">{ROTULO_TIPO_CONTA.carteira}</option>
            </select>
          </Campo>
          <div class="campos-linha">
            <Campo rotulo="Saldo inicial (R$)">
              <EntradaDinheiro
                valor={saldo}
                mudar={setSaldo}
                sinal={{ aoDigitar: () => setNegativo(true), aviso: 'O sinal de menos marcou “Saldo negativo”.' }}
              />
            </Campo>
            <label class="check alinhado">
              <input type="checkbox" checked={negativo} onChange={(e) => setNegativo(e.currentTarget.checked)} />
              Saldo negativo
            </label>
          </div>
        </>
      )}
      <Campo rotulo="Cor">
        <SeletorCor valor={c.cor} mudar={(cor) => mudar({ cor })} cores={PALETA} />
      </Campo>
      {editando && (
        <label class="check">
          <input type="checkbox" checked={c.ativa} onChange={(e) => mudar({ ativa: e.currentTarget.checked })} />
          Ativa (desmarque para esconder sem apagar o histórico)
        </label>
      )}
    </DialogoFormulario>
  );
}
