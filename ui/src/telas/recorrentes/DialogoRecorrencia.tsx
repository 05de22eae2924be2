import { useState } from 'preact/hooks';
import { Campo } from '../../componentes/Campo';
import { EntradaDinheiro } from '../../componentes/EntradaDinheiro';
import { EscolhaCategoria, EscolhaConta } from '../../componentes/Escolhas';
import { DialogoFormulario, useEnvio } from '../../componentes/DialogoFormulario';
import { centavosParaTexto, lerDinheiro } from '../../formato/dinheiro';
import { LIMITE_NOME } from '../../limites';
import { invocar } from '../../ponte/comandos';
import type { RecorrenciaIn } from '../../ponte/tipos';
import { useSessao } from '../../sessao';
import { trocarTipo } from './regras';

interface Props {
  r: RecorrenciaIn;
  aoFechar: () => void;
  aoSalvar: () => void;
}

const ABAS = [
  ['saida', 'Saída (conta a pagar)'],
  ['entrada', 'Entrada (a receber)'],
] as const;

// Conta fixa nova ou editada: o que se repete todo mês, sem lançar nada sozinha.
export function DialogoRecorrencia({ r: inicial, aoFechar, aoSalvar }: Props) {
  const { contas, categorias } = useSessao();
  const [r, setR] = useState(inicial);
  const [valor, setValor] = useState(inicial.valor === 0 ? '' : centavosParaTexto(inicial.valor));
  const [dia, setDia] = useState(String(inicial.dia));
  const { erro, setErro, ocupado, enviar } = useEnvio(aoSalvar);
  const mudar = (parte: Partial<RecorrenciaIn>) => setR((atual) => ({ ...atual, ...parte }));
  const escolhas = categorias.filter((c) => c.tipo === r.tipo);
  const ofertadas = contas.filter(
    (c) => (c.ativa || c.id === r.conta_id) && (r.tipo === 'saida' || c.tipo !== 'cartao'),
  );

  function salvar() {
    const centavos = lerDinheiro(valor);
    if (centavos === null || centavos === 0) return setErro('Informe um valor válido.');
    void enviar(async () => {
      await invocar('recorrencia_salvar', { r: { ...r, valor: centavos, dia: Number(dia) } });
    });
  }

  return (
    <DialogoFormulario
      titulo={r.id !== null && r.id !== undefined ? 'Editar conta fixa' : 'Nova conta fixa'}
      form="form-rec"
      aoFechar={aoFechar}
      aoEnviar={salvar}
      erro={erro}
      ocupado={ocupado}
      cabeca={
        <div class={`abas ${r.tipo}`} role="group" aria-label="Tipo">
          {ABAS.map(([tipo, rotulo]) => (
            <button
              key={tipo}
              type="button"
              class={tipo === r.tipo ? 'ativo' : ''}
              aria-pressed={tipo === r.tipo}
              onClick={() => setR((atual) => trocarTipo(atual, tipo, contas, categorias))}
            >
              {rotulo}
            </button>
          ))}
        </div>
      }
    >
      <Campo rotulo="Descrição">
        <input
          type="text"
          value={r.descricao}
          maxLength={LIMITE_NOME}
          autoFocus
          placeholder={r.tipo === 'saida' ? 'Ex.: Aluguel, Internet, Escola' : 'Ex.: Salário'}
          onInput={(e) => mudar({ descricao: e.currentTarget.value })}
        />
      </Campo>
      <div class="campos-linha">
        <Campo rotulo="Valor previsto (R$)">
          <EntradaDinheiro valor={valor} mudar={setValor} />
        </Campo>
        <Campo rotulo="Dia do vencimento">
          <input
            type="number"
            required
            min={1}
            max={31}
            step={1}
            value={dia}
            onInput={(e) => setDia(e.currentTarget.value)}
          />
        </Campo>
      </div>
      <div class="campos-linha">
        <Campo rotulo={r.tipo === 'entrada' ? 'Entra em' : 'Pago com'}>
          <EscolhaConta valor={r.conta_id} mudar={(conta_id) => mudar({ conta_id })} contas={ofertadas} />
        </Campo>
        <Campo rotulo="Categoria">
          <EscolhaCategoria
            valor={r.categoria_id ?? null}
            mudar={(categoria_id) => mudar({ categoria_id })}
            categorias={escolhas}
          />
        </Campo>
      </div>
      <label class="check">
        <input type="checkbox" checked={r.ativa} onChange={(e) => mudar({ ativa: e.currentTarget.checked })} />
        Ativa (desmarque para pausar sem apagar)
      </label>
      {Number(dia) > 28 && <p class="suave pequeno">Em meses mais curtos, vence no último dia do mês.</p>}
    </DialogoFormulario>
  );
}
