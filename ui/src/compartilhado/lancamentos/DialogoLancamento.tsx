import type { JSX } from 'preact';
import { useState } from 'preact/hooks';
import { Bloco } from '../../componentes/Bloco';
import { Campo } from '../../componentes/Campo';
import { EntradaDinheiro } from '../../componentes/EntradaDinheiro';
import { EscolhaCategoria, EscolhaConta } from '../../componentes/Escolhas';
import { DialogoFormulario, useEnvio } from '../../componentes/DialogoFormulario';
import { hoje } from '../../formato/datas';
import { centavosParaTexto, lerDinheiro } from '../../formato/dinheiro';
import { LIMITE_DESCRICAO } from '../../limites';
import { confirmar } from '../../ponte/caixas';
import { invocar } from '../../ponte/comandos';
import type { Lancamento, ModeloLancamento, TipoLancamento } from '../../ponte/tipos';
import { useSessao } from '../../sessao';
import { DialogoSimulacao } from '../cartoes/DialogoSimulacao';
import { dicaParcelas, numeroParcelas } from './regras';

interface Props {
  // Um lançamento listado, para editar; ou o modelo de um novo (duplicata, conta fixa).
  editar?: Lancamento | undefined;
  modelo?: ModeloLancamento | undefined;
  tipoInicial: TipoLancamento;
  // Conta já escolhida num lançamento novo (o cartão do estorno).
  contaInicial?: number | undefined;
  aoFechar: () => void;
  aoSalvar: () => void;
}

const ABAS: readonly { tipo: TipoLancamento; rotulo: string; titulo: string; exemplo: string }[] = [
  { tipo: 'saida', rotulo: 'Saída', titulo: 'Nova saída', exemplo: 'Ex.: Mercado, Farmácia...' },
  { tipo: 'entrada', rotulo: 'Entrada', titulo: 'Nova entrada', exemplo: 'Ex.: Salário' },
  { tipo: 'transferencia', rotulo: 'Transferência', titulo: 'Nova transferência', exemplo: 'Ex.: Saque' },
];

const ROTULO_CONTA: Record<TipoLancamento, string> = { saida: 'Pago com', entrada: 'Entra em', transferencia: 'Sai de' };

const numeroOuNulo = (e: JSX.TargetedEvent<HTMLSelectElement>) =>
  e.currentTarget.value === '' ? null : Number(e.currentTarget.value);

// Diálogo de lançamento: novo (pedido de qualquer tela pela moldura), duplicata, conta fixa a
// lançar, ou edição. As regras (parcelas, fatura, saldos) são do lado nativo: aqui só se prepara
// o registro e se conferem o valor e a conta.
export function DialogoLancamento({ editar, modelo, tipoInicial, contaInicial, aoFechar, aoSalvar }: Props) {
  const { contas, categorias } = useSessao();
  const origem = editar ?? modelo;
  const ofertadas = contas.filter(
    (c) => c.ativa || c.id === origem?.conta_id || c.id === origem?.conta_destino_id,
  );
  const [tipo, setTipo] = useState<TipoLancamento>(editar?.tipo ?? tipoInicial);
  const [valor, setValor] = useState(origem ? centavosParaTexto(origem.valor) : '');
  const [data, setData] = useState(origem?.data ?? hoje());
  const [descricao, setDescricao] = useState(origem?.descricao ?? '');
  // Sem escolha, a primeira conta que não é cartão; as contas podem chegar depois de o diálogo abrir.
  const [escolhida, setContaId] = useState<number | null>(origem?.conta_id ?? contaInicial ?? null);
  const contaId = escolhida ?? (ofertadas.find((c) => c.tipo !== 'cartao') ?? ofertadas[0])?.id ?? null;
  const [destinoId, setDestinoId] = useState<number | null>(origem?.conta_destino_id ?? null);
  const [categoriaId, setCategoriaId] = useState<number | null>(origem?.categoria_id ?? null);
  const [parcelas, setParcelas] = useState('1');
  const [vendoImpacto, setVendoImpacto] = useState(false);
  const { erro, setErro, ocupado, enviar } = useEnvio(aoSalvar);

  const tipoCategoria = tipo === 'entrada' ? 'entrada' : 'saida';
  const escolhas = categorias.filter((c) => c.tipo === tipoCategoria);
  const categoria = escolhas.some((c) => c.id === categoriaId) ? categoriaId : null;
  const conta = ofertadas.find((c) => c.id === contaId);
  const destino = ofertadas.find((c) => c.id === destinoId);
  const cartao = conta?.tipo === 'cartao';
  const numParcelas = editar === undefined && tipo === 'saida' ? numeroParcelas(parcelas) : 1;
  const lancarFixa = editar === undefined && modelo?.recorrencia_id !== undefined;
  const aba = ABAS.find((a) => a.tipo === tipo)!;
  // Uma entrada num cartão é um estorno: o crédito abate a fatura.
  const estorno = tipo === 'entrada' && cartao;
  const titulo = editar
    ? 'Editar lançamento'
    : lancarFixa
      ? 'Lançar conta fixa'
      : modelo
        ? 'Duplicar lançamento'
        : estorno
          ? 'Estorno no cartão'
          : aba.titulo;

  function mudarTipo(novo: TipoLancamento) {
    setTipo(novo);
    const tipoNovo = novo === 'entrada' ? 'entrada' : 'saida';
    if (!categorias.some((c) => c.id === categoriaId && c.tipo === tipoNovo)) setCategoriaId(null);
  }

  function salvar() {
    const centavos = lerDinheiro(valor);
    if (centavos === null || centavos === 0) return setErro('Informe um valor válido.');
    if (contaId === null) return setErro('Escolha a conta.');
    const destinoFinal = tipo === 'transferencia' ? destinoId : null;
    void enviar(async () => {
      if (editar) {
        const trocou =
          contaId !== editar.conta_id || (tipo === 'transferencia' && destinoFinal !== editar.conta_destino_id);
        if (
          trocou &&
          editar.parcela_total > 1 &&
          !(await confirmar(
            `Esta é uma compra parcelada em ${editar.parcela_total}x.\n\n` +
              'A nova forma de pagamento vale para TODAS as parcelas e as faturas serão recalculadas. Continuar?',
            'Trocar forma de pagamento',
          ))
        )
          return false;
        await invocar('lancamento_atualizar', {
          id: editar.id,
          l: {
            descricao,
            valor: centavos,
            data,
            categoria_id: categoria,
            fatura_ref: null,
            conta_id: contaId,
            conta_destino_id: destinoFinal,
          },
        });
        return true;
      }
      await invocar('lancamento_criar', {
        l: {
          tipo,
          conta_id: contaId,
          conta_destino_id: destinoFinal,
          categoria_id: tipo === 'transferencia' ? null : categoria,
          descricao,
          valor: centavos,
          data,
          parcelas: numParcelas,
          fatura_ref: null,
          recorrencia_id: lancarFixa ? (modelo?.recorrencia_id ?? null) : null,
          recorrencia_ref: lancarFixa ? (modelo?.recorrencia_ref ?? null) : null,
        },
      });
      return true;
    });
  }

  return (
    <>
      <DialogoFormulario
        titulo={titulo}
        form="form-lanc"
        aoFechar={aoFechar}
        aoEnviar={salvar}
        erro={erro}
        ocupado={ocupado}
        cabeca={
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
            {editar !== undefined && editar.parcela_total > 1 && (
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
        }
      >
        <div class="campos-linha">
          <Campo rotulo={tipo === 'saida' && numParcelas > 1 ? 'Valor total da compra (R$)' : 'Valor (R$)'}>
            <EntradaDinheiro valor={valor} mudar={setValor} autoFocus />
          </Campo>
          <Campo rotulo={tipo === 'saida' && cartao ? 'Data da compra' : 'Data'}>
            <input type="date" required value={data} onInput={(e) => setData(e.currentTarget.value)} />
          </Campo>
        </div>
        <Campo rotulo="Descrição">
          <input
            type="text"
            value={descricao}
            maxLength={LIMITE_DESCRICAO}
            placeholder={estorno ? 'Ex.: Estorno da compra' : aba.exemplo}
            onInput={(e) => setDescricao(e.currentTarget.value)}
          />
        </Campo>
        <div class="campos-linha">
          <Campo rotulo={estorno ? 'Cartão' : ROTULO_CONTA[tipo]}>
            <EscolhaConta
              valor={contaId}
              mudar={setContaId}
              contas={ofertadas.filter((c) => tipo !== 'entrada' || c.tipo !== 'cartao' || c.id === contaId)}
            />
          </Campo>
          {tipo === 'transferencia' ? (
            <Campo rotulo="Vai para">
              <select value={destinoId ?? ''} onChange={(e) => setDestinoId(numeroOuNulo(e))}>
                <option value="">Escolha...</option>
                {ofertadas
                  .filter((c) => c.id !== contaId)
                  .map((c) => (
                    <option key={c.id} value={c.id}>
                      {c.nome}
                    </option>
                  ))}
              </select>
            </Campo>
          ) : (
            <Campo rotulo="Categoria">
              <EscolhaCategoria valor={categoria} mudar={setCategoriaId} categorias={escolhas} />
            </Campo>
          )}
        </div>
        {editar === undefined && tipo === 'saida' && (
          <div class="campos-linha">
            <Campo rotulo="Parcelas">
              <input
                type="number"
                min={1}
                max={120}
                step={1}
                value={parcelas}
                onInput={(e) => setParcelas(e.currentTarget.value)}
              />
            </Campo>
            <p class="dica-parcelas suave">
              <span>{dicaParcelas(numParcelas, lerDinheiro(valor), cartao)}</span>
              {cartao && (
                <button type="button" class="btn link" onClick={() => setVendoImpacto(true)}>
                  Ver impacto nas faturas
                </button>
              )}
            </p>
          </div>
        )}
        {editar === undefined && tipo === 'transferencia' && destino?.tipo === 'cartao' && (
          <Bloco tipo="aviso">
            Para pagar fatura, use a tela <b>Cartões de crédito</b>, que já escolhe a fatura certa.
          </Bloco>
        )}
      </DialogoFormulario>
      {vendoImpacto && (
        <DialogoSimulacao
          inicial={{ cartao_id: contaId, valor, parcelas, data }}
          aoFechar={() => setVendoImpacto(false)}
        />
      )}
    </>
  );
}
