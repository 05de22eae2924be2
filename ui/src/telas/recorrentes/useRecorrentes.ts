// Estado e comandos da tela de contas fixas: o mês, a lista com os indicadores, o diálogo aberto
// e a exclusão.
import { useState } from 'preact/hooks';
import { useAcao } from '../../acao';
import { useComando } from '../../consulta';
import { mesAtual, referencia } from '../../formato/datas';
import { confirmar } from '../../ponte/caixas';
import { invocar } from '../../ponte/comandos';
import type { Recorrencia, RecorrenciaIn } from '../../ponte/tipos';
import { useSessao } from '../../sessao';
import { indicadores, modeloRecorrencia } from './regras';

export function useRecorrentes() {
  const { contas, recarregar, novoLancamento } = useSessao();
  const [mes, setMes] = useState(mesAtual);
  const [aberta, setAberta] = useState<RecorrenciaIn | null>(null);
  const { erro: erroAcao, rodar } = useAcao();
  const consulta = useComando('recorrencias_listar', { referencia: referencia(mes) });
  const lista = consulta.dados ?? [];

  const excluir = (r: Recorrencia) =>
    void rodar(async () => {
      if (!(await confirmar(`Excluir a conta fixa "${r.descricao}"?\n\nOs lançamentos já feitos continuam no extrato.`)))
        return;
      await invocar('recorrencia_excluir', { id: r.id });
      recarregar();
    });

  return {
    mes, setMes, lista, aberta, setAberta, excluir, novoLancamento,
    carregando: consulta.dados === undefined,
    ind: indicadores(lista),
    erro: erroAcao || consulta.erro,
    nova: () => setAberta(modeloRecorrencia(contas)),
    salvo: () => {
      setAberta(null);
      recarregar();
    },
  };
}
