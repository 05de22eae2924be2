import { useState } from 'preact/hooks';
import { Campo } from '../../componentes/Campo';
import { EntradaDinheiro } from '../../componentes/EntradaDinheiro';
import { LinhaErro } from '../../componentes/LinhaErro';
import { Modal, RodapeFormulario } from '../../componentes/Modal';
import { hoje } from '../../formato/datas';
import { centavosParaTexto, lerDinheiro } from '../../formato/dinheiro';
import { invocar } from '../../ponte/comandos';
import { textoErro } from '../../ponte/erro';
import type { Conta, ModeloLancamento, TipoLancamento } from '../../ponte/tipos';
import { useSessao } from '../../sessao';

interface Props {
  tipoInicial: TipoLancamento;
  modelo?: ModeloLancamento | undefined;
  aoFechar: () => void;
  aoSalvar: () => void;
}

const ABAS: readonly { tipo: TipoLancamento; rotulo: string; titulo: string }[] = [
  { tipo: 'saida', rotulo: 'Saída', titulo: 'Nova saída' },
  { tipo: 'entrada', rotulo: 'Entrada', titulo: 'Nova entrada' },
  { tipo: 'transferencia', rotulo: 'Transferência', titulo: 'Nova transferência' },
];

const nomeConta = (c: Conta) => (c.tipo === 'cartao' ? `${c.nome} (cartão)` : c.nome);

// Diálogo de novo lançamento. A moldura o abre para um pedido de qualquer tela; as regras
// (parcelas, fatura, saldos) são do lado nativo: aqui só se prepara o registro.
export function DialogoLancamento({ tipoInicial, modelo, aoFechar, aoSalvar }: Props) {
  const { contas, categorias } = useSessao();
  const ofertadas = contas.filter(
    (c) => c.ativa || c.id === modelo?.conta_id || c.id === modelo?.conta_destino_id,
  );
  const [tipo, setTipo] = useState(tipoInicial);
  const [valor, setValor] = useState(modelo ? centavosParaTexto(modelo.valor) : '');
  const [data, setData] = useState(modelo?.data ?? hoje());
  const [descricao, setDescricao] = useState(modelo?.descricao ?? '');
  // Sem escolha, a primeira conta que não é cartão; as contas podem chegar depois de o diálogo abrir.
  const [escolhida, setContaId] = useState<number | null>(modelo?.conta_id ?? null);
  const contaId = escolhida ?? (ofertadas.find((c) => c.tipo !== 'cartao') ?? ofertadas[0])?.id ?? null;
  const [destinoId, setDestinoId] = useState<number | null>(modelo?.conta_destino_id ?? null);
  const [categoriaId, setCategoriaId] = useState<number | null>(modelo?.categoria_id ?? null);
  const [parcelas, setParcelas] = useState('1');
  const [erro, setErro] = useState('');
  const [ocupado, setOcupado] = useState(false);

  const escolhas = categorias.filter((c) => c.tipo === (tipo === 'entrada' ? 'entrada' : 'saida'));
  const categoria = escolhas.some((c) => c.id === categoriaId) ? categoriaId : null;
  const contasDoTipo = ofertadas.filter((c) => tipo !== 'entrada' || c.tipo !== 'cartao' || c.id === contaId);
  const conta = ofertadas.find((c) => c.id === contaId);
  const numParcelas = Math.min(120, Math.max(1, Number(parcelas) || 1));

  async function salvar(e: Event) {
    e.preventDefault();
    setErro('');
    const centavos = lerDinheiro(valor);
    if (centavos === null || centavos === 0) return setErro('Informe um valor válido.');
    if (contaId === null) return setErro('Escolha a conta.');
    setOcupado(true);
    try {
      await invocar('lancamento_criar', {
        l: {
          tipo,
          conta_id: contaId,
          conta_destino_id: tipo === 'transferencia' ? destinoId : null,
          categoria_id: tipo === 'transferencia' ? null : categoria,
          descricao,
          valor: centavos,
          data,
          parcelas: tipo === 'saida' ? numParcelas : 1,
          fatura_ref: null,
          recorrencia_id: modelo?.recorrencia_id ?? null,
          recorrencia_ref: modelo?.recorrencia_ref ?? null,
        },
      });
      aoSalvar();
    } catch (falha) {
      setErro(textoErro(falha));
      setOcupado(false);
    }
  }

  return (
    <Modal
      titulo={ABAS.find((a) => a.tipo === tipo)!.titulo}
      aoFechar={aoFechar}
      rodape={<RodapeFormulario form="form-lanc" rotulo="Salvar" aoCancelar={aoFechar} desativado={ocupado} />}
    >
      <form id="form-lanc" onSubmit={salvar}>
        <div class={`abas ${tipo}`} role="group" aria-label="Tipo">
          {ABAS.map((a) => (
            <button
              key={a.tipo}
              type="button"
              class={a.tipo === tipo ? 'ativo' : ''}
              aria-pressed={a.tipo === tipo}
              onClick={() => setTipo(a.tipo)}
            >
              {a.rotulo}
            </button>
          ))}
        </div>
        <LinhaErro msg={erro} />
        <div class="campos-linha">
          <Campo rotulo="Valor (R$)">
            <EntradaDinheiro valor={valor} mudar={setValor} autoFocus />
          </Campo>
          <Campo rotulo="Data">
            <input type="date" required value={data} onInput={(e) => setData(e.currentTarget.value)} />
          </Campo>
        </div>
        <Campo rotulo="Descrição">
          <input type="text" value={descricao} onInput={(e) => setDescricao(e.currentTarget.value)} />
        </Campo>
        <div class="campos-linha">
          <Campo rotulo={tipo === 'transferencia' ? 'Sai de' : tipo === 'entrada' ? 'Entra em' : 'Pago com'}>
            <select value={contaId ?? ''} onChange={(e) => setContaId(Number(e.currentTarget.value))}>
              {contasDoTipo.map((c) => (
                <option key={c.id} value={c.id}>
                  {nomeConta(c)}
                </option>
              ))}
            </select>
          </Campo>
          {tipo === 'transferencia' ? (
            <Campo rotulo="Vai para">
              <select
                value={destinoId ?? ''}
                onChange={(e) => setDestinoId(e.currentTarget.value === '' ? null : Number(e.currentTarget.value))}
              >
                <option value="">Escolha...</option>
                {ofertadas
                  .filter((c) => c.id !== contaId)
                  .map((c) => (
                    <option key={c.id} value={c.id}>
                      {nomeConta(c)}
                    </option>
                  ))}
              </select>
            </Campo>
          ) : (
            <Campo rotulo="Categoria">
              <select
                value={categoria ?? ''}
                onChange={(e) => setCategoriaId(e.currentTarget.value === '' ? null : Number(e.currentTarget.value))}
              >
                <option value="">Sem categoria</option>
                {escolhas.map((c) => (
                  <option key={c.id} value={c.id}>
                    {c.nome}
                  </option>
                ))}
              </select>
            </Campo>
          )}
        </div>
        {tipo === 'saida' && (
          <Campo rotulo="Parcelas">
            <input
              type="number"
              min={1}
              max={120}
              value={parcelas}
              onInput={(e) => setParcelas(e.currentTarget.value)}
            />
            <span class="suave pequeno">
              {numParcelas > 1 ? `${numParcelas}x` : conta?.tipo === 'cartao' ? 'À vista no cartão' : 'Pagamento único'}
            </span>
          </Campo>
        )}
      </form>
    </Modal>
  );
}
