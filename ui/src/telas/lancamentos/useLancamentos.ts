// Estado e comandos da tela de lançamentos: o mês e os filtros, a lista com os totais e as ações
// de cada linha (editar, duplicar, excluir) e da tela (exportar).
import { useCallback, useState } from 'preact/hooks';
import { useAcao } from '../../acao';
import { excluirLancamento } from '../../compartilhado/lancamentos/excluir';
import { useComando } from '../../consulta';
import { hoje, mesAtual, primeiroDia, ultimoDia } from '../../formato/datas';
import { escreverCsv } from '../../formato/salvar_csv';
import type { Mes } from '../../formato/datas';
import type { Lancamento, TipoLancamento } from '../../ponte/tipos';
import { useSessao } from '../../sessao';
import { modeloDuplicado, nomeCsvMes, planilhaLancamentos, totaisLista } from './regras';

const SEM_LINHAS: Lancamento[] = [];

function useFiltros(mesInicial: Mes | undefined) {
  const [mes, setMes] = useState(() => mesInicial ?? mesAtual());
  const [conta, setConta] = useState<number | null>(null);
  const [categoria, setCategoria] = useState<number | null>(null);
  const [tipo, setTipo] = useState<TipoLancamento | ''>('');
  const [texto, setTexto] = useState('');
  return { mes, setMes, conta, setConta, categoria, setCategoria, tipo, setTipo, texto, setTexto };
}
export type FiltrosLancamentos = ReturnType<typeof useFiltros>;

// Aberta pela busca (`mesInicial`), começa no mês do lançamento achado.
export function useLancamentos(mesInicial?: Mes) {
  const { recarregar, novoLancamento } = useSessao();
  const filtros = useFiltros(mesInicial);
  const { mes, conta, categoria, tipo, texto } = filtros;
  const [editando, setEditando] = useState<Lancamento | null>(null);
  const { erro: erroAcao, rodar: agir } = useAcao();
  const consulta = useComando('lancamentos_listar', {
    f: { inicio: primeiroDia(mes), fim: ultimoDia(mes), conta_id: conta, categoria_id: categoria, tipo, texto },
  });
  const lista = consulta.dados ?? SEM_LINHAS;
  // A planilha de um mês cheio leva um tempo para gravar: a tela diz o que está fazendo.
  const [trabalho, setTrabalho] = useState('');
  const exportar = () =>
    void agir(async () => {
      try {
        await escreverCsv(nomeCsvMes(mes), planilhaLancamentos(lista, conta), () => setTrabalho('Gravando a planilha...'));
      } finally {
        setTrabalho('');
      }
    });

  const duplicar = useCallback((l: Lancamento) => novoLancamento(l.tipo, modeloDuplicado(l, hoje())), [novoLancamento]);
  const excluir = useCallback(
    (l: Lancamento) =>
      void agir(async () => {
        if (await excluirLancamento(l)) recarregar();
      }),
    [agir, recarregar],
  );

  return {
    filtros,
    lista,
    carregando: consulta.dados === undefined,
    totais: totaisLista(lista, conta),
    erro: erroAcao || consulta.erro,
    exportar,
    trabalho,
    // A importação leva ao mês da linha mais recente que trouxe ("AAAA-MM").
    irParaMes: (ref: string) => filtros.setMes({ ano: Number(ref.slice(0, 4)), mes: Number(ref.slice(5, 7)) }),
    novoLancamento,
    duplicar, excluir, editando, setEditando,
    salvo: () => {
      setEditando(null);
      recarregar();
    },
  };
}
