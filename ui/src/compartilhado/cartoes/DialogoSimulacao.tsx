import { Campo } from '../../componentes/Campo';
import { DialogoFormulario } from '../../componentes/DialogoFormulario';
import { EscolhaCategoria } from '../../componentes/Escolhas';
import { Modal } from '../../componentes/Modal';
import { LIMITE_DESCRICAO } from '../../limites';
import { CamposSimulacao } from './CamposSimulacao';
import { useSimulacao, type PedidoSimulacao } from './useSimulacao';

interface Props {
  inicial: PedidoSimulacao;
  aoFechar: () => void;
  // Sem ele o diálogo só mostra o impacto (aberto do diálogo de lançamento, que grava a compra).
  aoLancar?: () => void;
}

// Simulação de uma compra no cartão: o lado nativo calcula faturas, vencimentos e limite sem
// gravar nada; "Lançar compra" grava pela criação comum.
export function DialogoSimulacao({ inicial, aoFechar, aoLancar }: Props) {
  const t = useSimulacao(inicial, aoLancar ?? aoFechar);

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
        <CamposSimulacao t={t} />
      </Modal>
    );

  return (
    <DialogoFormulario
      titulo="Simular compra"
      form="form-simular"
      larga
      rotulo="Lançar compra"
      aoFechar={aoFechar}
      aoEnviar={t.lancar}
      erro={t.erro}
      ocupado={t.ocupado}
    >
      <CamposSimulacao t={t} />
      <h3 class="subtitulo">Para lançar esta compra</h3>
      <div class="campos-linha">
        <Campo rotulo="Descrição">
          <input
            type="text"
            value={t.descricao}
            maxLength={LIMITE_DESCRICAO}
            placeholder="Ex.: Geladeira"
            onInput={(e) => t.setDescricao(e.currentTarget.value)}
          />
        </Campo>
        <Campo rotulo="Categoria">
          <EscolhaCategoria valor={t.categoriaId} mudar={t.setCategoriaId} categorias={t.saidas} />
        </Campo>
      </div>
    </DialogoFormulario>
  );
}
