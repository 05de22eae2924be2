import type { ComponentChildren } from 'preact';
import { useState } from 'preact/hooks';
import { Campo } from '../../componentes/Campo';
import { DialogoFormulario, useEnvio } from '../../componentes/DialogoFormulario';
import { EntradaDinheiro } from '../../componentes/EntradaDinheiro';
import { EscolhaCategoria, EscolhaConta } from '../../componentes/Escolhas';
import { LinhaErro } from '../../componentes/LinhaErro';
import { Modal } from '../../componentes/Modal';
import { useComando } from '../../consulta';
import { mostrarData, rotuloReferencia } from '../../formato/datas';
import { formatarDinheiro, lerDinheiro } from '../../formato/dinheiro';
import { LIMITE_DESCRICAO } from '../../limites';
import { invocar } from '../../ponte/comandos';
import type { Simulacao } from '../../ponte/tipos';
import { useSessao } from '../../sessao';
import { numeroParcelas } from '../lancamentos/regras';

// O que a pessoa digitou: vem do diálogo de lançamento ou começa vazio na tela de cartões.
export interface PedidoSimulacao {
  cartao_id: number | null;
  valor: string;
  parcelas: string;
  data: string;
}

interface Props {
  inicial: PedidoSimulacao;
  aoFechar: () => void;
  // Sem ele o diálogo só mostra o impacto (aberto do diálogo de lançamento, que grava a compra).
  aoLancar?: () => void;
}

function Resultado({ r, limite }: { r: Simulacao; limite: number }) {
  return (
    <>
      <p class="resumo-simulacao">
        {limite > 0 && (
          <>
            Limite disponível depois da compra:{' '}
            <b class={r.disponivel_depois < 0 ? 'neg' : ''}>{formatarDinheiro(r.disponivel_depois)}</b>
            {r.disponivel_depois < 0 && ' (acima do limite)'}
            <br />
          </>
        )}
        Melhor dia de compra: <b>dia {r.melhor_dia}</b>, com {r.dias_ate_vencimento} dias até o vencimento.
      </p>
      {/* Com 120 parcelas o diálogo rola: a tabela é focável, para rolar também pelo teclado. */}
      <div tabIndex={0} role="region" aria-label="Parcelas da compra simulada">
        <table class="tabela tabela-simulacao">
          <thead>
            <tr>
              <th>Parcela</th>
              <th>Fatura</th>
              <th class="direita">Valor</th>
              <th class="direita">Fatura hoje</th>
              <th class="direita">Com a compra</th>
            </tr>
          </thead>
          <tbody>
            {r.parcelas.map((p, i) => (
              <tr key={p.numero}>
                <td>
                  {p.numero}/{r.parcelas.length}
                </td>
                <td>
                  {rotuloReferencia(p.fatura_ref)}
                  <br />
                  <span class="suave pequeno">vence {mostrarData(p.vencimento)}</span>
                </td>
                <td class="direita sem-quebra">{formatarDinheiro(p.valor)}</td>
                <td class="direita sem-quebra">{formatarDinheiro(r.faturas[i]!.atual)}</td>
                <td class="direita sem-quebra">
                  <b>{formatarDinheiro(r.faturas[i]!.nova)}</b>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </>
  );
}

// Simulação de uma compra no cartão: o lado nativo calcula faturas, vencimentos e limite sem
// gravar nada; "Lançar compra" grava pela criação comum.
export function DialogoSimulacao({ inicial, aoFechar, aoLancar }: Props) {
  const { contas, categorias } = useSessao();
  const cartoes = contas.filter((c) => c.tipo === 'cartao' && (c.ativa || c.id === inicial.cartao_id));
  const [escolhido, setCartao] = useState(inicial.cartao_id);
  const cartao = cartoes.find((c) => c.id === escolhido) ?? cartoes[0];
  const [valor, setValor] = useState(inicial.valor);
  const [parcelas, setParcelas] = useState(inicial.parcelas);
  const [data, setData] = useState(inicial.data);
  const [descricao, setDescricao] = useState('');
  const [categoriaId, setCategoriaId] = useState<number | null>(null);
  const { erro, setErro, ocupado, enviar } = useEnvio(aoLancar ?? aoFechar);

  const centavos = lerDinheiro(valor);
  const pronto = cartao !== undefined && centavos !== null && centavos > 0 && data !== '';
  const compra = pronto ? { cartao_id: cartao.id, valor: centavos, parcelas: numeroParcelas(parcelas), data } : null;
  const consulta = useComando('simular_compra', compra && { s: compra });
  const resultado = compra && consulta.erro === '' ? consulta.dados : undefined;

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

  const campos: ComponentChildren = (
    <>
      <div class="campos-linha">
        <Campo rotulo="Cartão">
          <EscolhaConta valor={cartao?.id ?? null} mudar={setCartao} contas={cartoes} />
        </Campo>
        <Campo rotulo="Data da compra">
          <input type="date" required value={data} onInput={(e) => setData(e.currentTarget.value)} />
        </Campo>
      </div>
      <div class="campos-linha">
        <Campo rotulo="Valor total da compra (R$)">
          <EntradaDinheiro valor={valor} mudar={setValor} autoFocus />
        </Campo>
        <Campo rotulo="Parcelas">
          <input type="number" min={1} max={120} step={1} value={parcelas} onInput={(e) => setParcelas(e.currentTarget.value)} />
        </Campo>
      </div>
      {compra && <LinhaErro msg={consulta.erro} />}
      {resultado && <Resultado r={resultado} limite={cartao?.limite ?? 0} />}
      {!pronto && <p class="suave">Informe o valor e a data para ver em que faturas a compra cai.</p>}
    </>
  );

  if (aoLancar === undefined)
    return (
      <Modal
        titulo="Impacto nas faturas"
        aoFechar={aoFechar}
        larga
        rodape={
          <button type="button" class="btn primario" onClick={aoFechar}>
            Voltar
          </button>
        }
      >
        {campos}
      </Modal>
    );

  return (
    <DialogoFormulario
      titulo="Simular compra"
      form="form-simular"
      larga
      rotulo="Lançar compra"
      aoFechar={aoFechar}
      aoEnviar={lancar}
      erro={erro}
      ocupado={ocupado}
    >
      {campos}
      <h3 class="subtitulo">Para lançar esta compra</h3>
      <div class="campos-linha">
        <Campo rotulo="Descrição">
          <input
            type="text"
            value={descricao}
            maxLength={LIMITE_DESCRICAO}
            placeholder="Ex.: Geladeira"
            onInput={(e) => setDescricao(e.currentTarget.value)}
          />
        </Campo>
        <Campo rotulo="Categoria">
          <EscolhaCategoria
            valor={categoriaId}
            mudar={setCategoriaId}
            categorias={categorias.filter((c) => c.tipo === 'saida')}
          />
        </Campo>
      </div>
    </DialogoFormulario>
  );
}
