// O que o Início mostra de um mês: cada parte se preenche quando a sua resposta chega; uma falha
// deixa o que estava.
import { useState } from 'preact/hooks';
import { useComando } from '../../consulta';
import { hoje, mesAtual, primeiroDia, referencia, ultimoDia } from '../../formato/datas';
import { useSessao } from '../../sessao';
import { resumoContas, ultimosAte } from './regras';

export function useInicio() {
  const { contas, novoLancamento } = useSessao();
  const [mes, setMes] = useState(mesAtual);
  const periodo = { inicio: primeiroDia(mes), fim: ultimoDia(mes) };
  const totais = useComando('rel_totais', periodo).dados ?? { entradas: 0, saidas: 0 };
  const categorias = useComando('rel_categorias', { ...periodo, tipo: 'saida' }).dados ?? [];
  // Os últimos até hoje: parcelas de datas futuras não escondem o que foi lançado agora.
  const ateHoje = { ...periodo, fim: ultimosAte(periodo.fim, hoje()) };
  const lancamentos = useComando('lancamentos_listar', { f: ateHoje }).dados ?? [];
  const fixas = (useComando('recorrencias_listar', { referencia: referencia(mes) }).dados ?? []).filter((r) => r.ativa);
  const compromissos = useComando('compromissos_futuros', {}).dados;
  return {
    mes, setMes, totais, lancamentos, fixas, compromissos, novoLancamento,
    // Antes do primeiro dia de um mês que ainda não começou não há o que listar.
    mesPorVir: ateHoje.fim < ateHoje.inicio,
    resumo: resumoContas(contas),
    maiores: categorias.slice(0, 7),
  };
}
