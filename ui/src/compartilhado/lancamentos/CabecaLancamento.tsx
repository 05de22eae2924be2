import { Bloco } from '../../componentes/Bloco';
import type { Lancamento, ModeloLancamento, TipoLancamento } from '../../ponte/tipos';
import { ABAS } from './useLancamento';

interface Props {
  editar: Lancamento | undefined;
  modelo: ModeloLancamento | undefined;
  tipo: TipoLancamento;
  lancarFixa: boolean;
  mudarTipo: (t: TipoLancamento) => void;
}

// O alto do diálogo de lançamento: as abas do tipo (num novo) e o aviso do caso (parcela editada,
// cópia ou conta fixa a conferir).
export function CabecaLancamento({ editar, modelo, tipo, lancarFixa, mudarTipo }: Props) {
  return (
    <>
      {editar === undefined && (
        <div class={`abas ${tipo}`} role="group" aria-label="Tipo">
          {ABAS.map((a) => (
            <button
              key={a.tipo}
              type="button"
              class={a.tipo === tipo ? 'ativo' : ''}
              aria-pressed={a.tipo === tipo}
              onClick={() => mudarTipo(a.tipo)}
            >
              {a.rotulo}
            </button>
          ))}
        </div>
      )}
      {editar?.parcelada && (
        <Bloco tipo="aviso">
          Você está editando a parcela {editar.parcela_num} de {editar.parcela_total}. Valor, data e descrição
          mudam só nesta parcela; a troca de conta ou cartão vale para todas.
        </Bloco>
      )}
      {editar === undefined && modelo !== undefined && (
        <Bloco tipo="aviso">
          {lancarFixa
            ? 'Confira o valor deste mês (luz, água etc. mudam) e clique em Salvar.'
            : 'Confira os dados e clique em Salvar para criar a cópia.'}
        </Bloco>
      )}
    </>
  );
}
