import { DialogoFormulario } from '../../componentes/DialogoFormulario';
import { DialogoSimulacao } from '../cartoes/simulacao';
import { CabecaLancamento } from './CabecaLancamento';
import { CamposLancamento } from './CamposLancamento';
import { useLancamento, type PropsLancamento } from './useLancamento';

// Diálogo de lançamento: novo (pedido de qualquer tela pela moldura), duplicata, conta fixa a
// lançar, ou edição. As regras (parcelas, fatura, saldos) são do lado nativo: aqui só se prepara
// o registro e se conferem o valor e a conta.
export function DialogoLancamento(props: PropsLancamento) {
  const t = useLancamento(props);
  const { editar, modelo, aoFechar } = props;
  return (
    <>
      <DialogoFormulario
        titulo={t.titulo}
        form="form-lanc"
        aoFechar={aoFechar}
        aoEnviar={t.salvar}
        erro={t.erro}
        ocupado={t.ocupado}
        cabeca={
          <CabecaLancamento editar={editar} modelo={modelo} tipo={t.tipo} lancarFixa={t.lancarFixa} mudarTipo={t.mudarTipo} />
        }
      >
        <CamposLancamento t={t} novo={editar === undefined} />
      </DialogoFormulario>
      {t.vendoImpacto && (
        <DialogoSimulacao
          inicial={{ cartao_id: t.contaId, valor: t.valor, parcelas: t.parcelas, data: t.data }}
          aoFechar={() => t.setVendoImpacto(false)}
        />
      )}
    </>
  );
}
