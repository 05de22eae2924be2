// Estado da simulação de compra: o que foi digitado, a resposta do lado nativo (que calcula sem
// gravar) e o lançamento da compra pela criação comum.
import { useState } from 'preact/hooks';
import { useEnvio } from '../../componentes/DialogoFormulario';
import { useComando } from '../../consulta';
import { lerDinheiro } from '../../formato/dinheiro';
import { invocar } from '../../ponte/comandos';
import { useSessao } from '../../sessao';
import { numeroParcelas } from '../lancamentos/regras';

// O que a pessoa digitou: vem do diálogo de lançamento ou começa vazio na tela de cartões.
export interface PedidoSimulacao {
  cartao_id: number | null;
  valor: string;
  parcelas: string;
  data: string;
}

export function useSimulacao(inicial: PedidoSimulacao, aoTerminar: () => void) {
  const { contas, categorias } = useSessao();
  const cartoes = contas.filter((c) => c.tipo === 'cartao' && (c.ativa || c.id === inicial.cartao_id));
  const [escolhido, setCartao] = useState(inicial.cartao_id);
  const cartao = cartoes.find((c) => c.id === escolhido) ?? cartoes[0];
  const [valor, setValor] = useState(inicial.valor);
  const [parcelas, setParcelas] = useState(inicial.parcelas);
  const [data, setData] = useState(inicial.data);
  const [descricao, setDescricao] = useState('');
  const [categoriaId, setCategoriaId] = useState<number | null>(null);
  const { erro, setErro, ocupado, enviar } = useEnvio(aoTerminar);

  const centavos = lerDinheiro(valor);
  const pronto = cartao !== undefined && centavos !== null && centavos > 0 && data !== '';
  const compra = pronto ? { cartao_id: cartao.id, valor: centavos, parcelas: numeroParcelas(parcelas), data } : null;
  const consulta = useComando('simular_compra', compra && { s: compra });

  function lancar() {
    if (compra === null) return setErro('Informe o cartão, o valor e a data da compra.');
    void enviar(async () => {
      await invocar('lancamento_criar', {
        l: {
          tipo: 'saida',
          conta_id: compra.cartao_id,
          categoria_id: categoriaId,
          descricao,
          valor: compra.valor,
          data: compra.data,
          parcelas: compra.parcelas,
        },
      });
    });
  }

  return {
    cartoes, cartao, setCartao, valor, setValor, parcelas, setParcelas, data, setData, pronto,
    descricao, setDescricao, categoriaId, setCategoriaId, erro, ocupado, lancar,
    erroSimulacao: compra ? consulta.erro : '',
    resultado: compra && consulta.erro === '' ? consulta.dados : undefined,
    saidas: categorias.filter((c) => c.tipo === 'saida'),
  };
}

export type EstadoSimulacao = ReturnType<typeof useSimulacao>;
