import { DialogoSimulacao } from '../../compartilhado/cartoes/simulacao';
import { DialogoConta } from '../../compartilhado/contas/DialogoConta';
import { DialogoLancamento } from '../../compartilhado/lancamentos/DialogoLancamento';
import { hoje } from '../../formato/datas';
import { DialogoPagamento } from './DialogoPagamento';
import type { EstadoCartoes } from './useCartoes';

// Os diálogos da tela de cartões, cada um aberto pelo seu estado.
export function DialogosCartoes({ t }: { t: EstadoCartoes }) {
  const { cartao, depoisDeSalvar } = t;
  return (
    <>
      {t.simulando && cartao && (
        <DialogoSimulacao
          inicial={{ cartao_id: cartao.id, valor: '', parcelas: '1', data: hoje() }}
          aoFechar={() => t.setSimulando(false)}
          aoLancar={depoisDeSalvar(() => t.setSimulando(false))}
        />
      )}
      {t.aberta !== null && (
        <DialogoConta conta={t.aberta} aoFechar={() => t.setAberta(null)} aoSalvar={depoisDeSalvar(() => t.setAberta(null))} />
      )}
      {t.pagando !== null && cartao && (
        <DialogoPagamento cartao={cartao} fatura={t.pagando} aoFechar={() => t.setPagando(null)} aoSalvar={depoisDeSalvar(t.pago)} />
      )}
      {t.editando !== null && (
        <DialogoLancamento
          editar={t.editando}
          tipoInicial={t.editando.tipo}
          aoFechar={() => t.setEditando(null)}
          aoSalvar={depoisDeSalvar(() => t.setEditando(null))}
        />
      )}
    </>
  );
}
