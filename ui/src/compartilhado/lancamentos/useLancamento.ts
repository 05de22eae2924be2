// Estado do diálogo de lançamento: o que foi digitado, o que decorre disso (título, contas
// ofertadas, parcelas) e o envio, que cria ou atualiza pelo lado nativo.
import { useState } from 'preact/hooks';
import { useEnvio } from '../../componentes/DialogoFormulario';
import { hoje } from '../../formato/datas';
import { centavosParaTexto, lerDinheiro } from '../../formato/dinheiro';
import { confirmar } from '../../ponte/caixas';
import { invocar } from '../../ponte/comandos';
import type { Lancamento, ModeloLancamento, TipoLancamento } from '../../ponte/tipos';
import { useSessao } from '../../sessao';
import { numeroParcelas } from './regras';

export interface PropsLancamento {
  // Um lançamento listado, para editar; ou o modelo de um novo (duplicata, conta fixa).
  editar?: Lancamento | undefined;
  modelo?: ModeloLancamento | undefined;
  tipoInicial: TipoLancamento;
  // Conta já escolhida num lançamento novo (o cartão do estorno).
  contaInicial?: number | undefined;
  aoFechar: () => void;
  aoSalvar: () => void;
}

export const ABAS: readonly { tipo: TipoLancamento; rotulo: string; titulo: string; exemplo: string }[] = [
  { tipo: 'saida', rotulo: 'Saída', titulo: 'Nova saída', exemplo: 'Ex.: Mercado, Farmácia...' },
  { tipo: 'entrada', rotulo: 'Entrada', titulo: 'Nova entrada', exemplo: 'Ex.: Salário' },
  { tipo: 'transferencia', rotulo: 'Transferência', titulo: 'Nova transferência', exemplo: 'Ex.: Saque' },
];

// Trocar a conta de uma compra parcelada vale para todas as parcelas: pergunta antes.
const confirmarTrocaParcelada = (total: number) =>
  confirmar(
    `Esta é uma compra parcelada em ${total}x.\n\n` +
      'A nova forma de pagamento vale para TODAS as parcelas e as faturas serão recalculadas. Continuar?',
    'Trocar forma de pagamento',
  );

function useCamposLancamento({ editar, modelo, tipoInicial, contaInicial }: PropsLancamento) {
  const origem = editar ?? modelo;
  const [tipo, setTipo] = useState<TipoLancamento>(editar?.tipo ?? tipoInicial);
  const [valor, setValor] = useState(origem ? centavosParaTexto(origem.valor) : '');
  const [data, setData] = useState(origem?.data ?? hoje());
  const [descricao, setDescricao] = useState(origem?.descricao ?? '');
  const [escolhida, setContaId] = useState<number | null>(origem?.conta_id ?? contaInicial ?? null);
  const [destinoId, setDestinoId] = useState<number | null>(origem?.conta_destino_id ?? null);
  const [categoriaId, setCategoriaId] = useState<number | null>(origem?.categoria_id ?? null);
  const [parcelas, setParcelas] = useState('1');
  return {
    tipo, setTipo, valor, setValor, data, setData, descricao, setDescricao, escolhida, setContaId,
    destinoId, setDestinoId, categoriaId, setCategoriaId, parcelas, setParcelas,
  };
}

export function useLancamento(props: PropsLancamento) {
  const { editar, modelo, aoSalvar } = props;
  const { contas, categorias } = useSessao();
  const c = useCamposLancamento(props);
  const { tipo, valor, data, descricao, categoriaId, destinoId } = c;
  const origem = editar ?? modelo;
  const ofertadas = contas.filter((x) => x.ativa || x.id === origem?.conta_id || x.id === origem?.conta_destino_id);
  // Sem escolha, a primeira conta que não é cartão; as contas podem chegar depois de o diálogo abrir.
  const contaId = c.escolhida ?? (ofertadas.find((x) => x.tipo !== 'cartao') ?? ofertadas[0])?.id ?? null;
  const [vendoImpacto, setVendoImpacto] = useState(false);
  const { erro, setErro, ocupado, enviar } = useEnvio(aoSalvar);

  const tipoCategoria = tipo === 'entrada' ? 'entrada' : 'saida';
  const escolhas = categorias.filter((x) => x.tipo === tipoCategoria);
  const categoria = escolhas.some((x) => x.id === categoriaId) ? categoriaId : null;
  const cartao = ofertadas.find((x) => x.id === contaId)?.tipo === 'cartao';
  const numParcelas = editar === undefined && tipo === 'saida' ? numeroParcelas(c.parcelas) : 1;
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
    c.setTipo(novo);
    const tipoNovo = novo === 'entrada' ? 'entrada' : 'saida';
    if (!categorias.some((x) => x.id === categoriaId && x.tipo === tipoNovo)) c.setCategoriaId(null);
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
        if (trocou && editar.parcelada && !(await confirmarTrocaParcelada(editar.parcela_total))) return false;
        await invocar('lancamento_atualizar', {
          id: editar.id,
          l: {
            descricao, valor: centavos, data, categoria_id: categoria,
            fatura_ref: null, conta_id: contaId, conta_destino_id: destinoFinal,
          },
        });
        return true;
      }
      await invocar('lancamento_criar', {
        l: {
          tipo, conta_id: contaId, conta_destino_id: destinoFinal,
          categoria_id: tipo === 'transferencia' ? null : categoria, descricao, valor: centavos, data,
          parcelas: numParcelas, fatura_ref: null,
          recorrencia_id: lancarFixa ? (modelo?.recorrencia_id ?? null) : null,
          recorrencia_ref: lancarFixa ? (modelo?.recorrencia_ref ?? null) : null,
        },
      });
      return true;
    });
  }

  return {
    ...c,
    ofertadas, contaId, destino: ofertadas.find((x) => x.id === destinoId), escolhas, categoria, cartao,
    numParcelas, lancarFixa, aba, estorno, titulo, mudarTipo, salvar, erro, ocupado,
    vendoImpacto, setVendoImpacto,
  };
}

export type EstadoLancamento = ReturnType<typeof useLancamento>;
