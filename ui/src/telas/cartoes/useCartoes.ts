// Estado e comandos da tela de cartões: o cartão e a fatura mostrados, as compras da fatura e os
// diálogos abertos (cartão, pagamento, edição, simulação).
import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import { useAcao } from '../../acao';
import { excluirLancamento } from '../../compartilhado/lancamentos/excluir';
import { useComando, useComandoDe } from '../../consulta';
import { escreverCsv } from '../../formato/salvar_csv';
import { confirmar } from '../../ponte/caixas';
import { invocar } from '../../ponte/comandos';
import type { Conta, ContaIn, Fatura, Lancamento } from '../../ponte/tipos';
import { useSessao } from '../../sessao';
import { cartaoMostrado, faturaEscolhida, nomeCsvFatura, planilhaFatura } from './regras';

const SEM_FATURAS: Fatura[] = [];

// O cartão mostrado, as faturas dele e a escolhida, com as compras. Cada resposta diz de que
// pedido é: enquanto a do cartão (ou da fatura) novo não chega, nada do anterior aparece com o
// nome do novo.
function useFaturas(cartoes: Conta[]) {
  const [escolhido, setEscolhido] = useState<number | null>(null);
  const cartao = cartaoMostrado(cartoes, escolhido);
  const [referencia, setReferencia] = useState<string | null>(null);
  const consultaFaturas = useComandoDe('faturas_listar', cartao ? { cartao: cartao.id } : null);
  const listadas = consultaFaturas.dados;
  // A cada lista nova, a escolhida fica se ainda existe; senão vale a regra da fatura a mostrar.
  useEffect(() => {
    if (listadas) setReferencia((atual) => faturaEscolhida(listadas, atual));
  }, [listadas]);
  const faturas = listadas ?? SEM_FATURAS;
  const fatura = faturas.find((f) => f.referencia === referencia);
  const consultaItens = useComandoDe(
    'fatura_itens',
    cartao && fatura ? { cartao: cartao.id, referencia: fatura.referencia } : null,
  );
  return {
    cartao, setEscolhido, faturas, referencia, setReferencia, fatura,
    itens: consultaItens.dados ?? [],
    erro: consultaFaturas.erro,
  };
}

export function useCartoes() {
  const { contas, recarregar, novoLancamento } = useSessao();
  const cartoes = contas.filter((c) => c.tipo === 'cartao');
  const f = useFaturas(cartoes);
  const [aberta, setAberta] = useState<ContaIn | null>(null);
  const [pagando, setPagando] = useState<Fatura | null>(null);
  const [editando, setEditando] = useState<Lancamento | null>(null);
  const [simulando, setSimulando] = useState(false);
  const { erro: erroAcao, rodar } = useAcao();
  const compromissos = useComando('compromissos_futuros', {});

  // Depois de pagar, o botão que abriu o diálogo some: o foco vai ao título da fatura.
  const tituloFatura = useRef<HTMLHeadingElement>(null);
  const [pagamentos, setPagamentos] = useState(0);
  useEffect(() => {
    if (pagamentos > 0) tituloFatura.current?.focus();
  }, [pagamentos]);

  const excluir = useCallback(
    (l: Lancamento) =>
      void rodar(async () => {
        if (await excluirLancamento(l)) recarregar();
      }),
    [rodar, recarregar],
  );

  const excluirCartao = (c: Conta) =>
    void rodar(async () => {
      if (!(await confirmar(`Excluir o cartão "${c.nome}"?`))) return;
      await invocar('conta_excluir', { id: c.id });
      f.setEscolhido(null);
      recarregar();
    });

  const exportar = (c: Conta, fat: Fatura) =>
    void rodar(() => escreverCsv(nomeCsvFatura(c, fat.referencia), planilhaFatura(f.itens)));

  const depoisDeSalvar = (fechar: () => void) => () => {
    fechar();
    recarregar();
  };

  return {
    ...f,
    cartoes,
    limites: compromissos.dados?.cartoes ?? [],
    compromissos,
    erro: erroAcao || f.erro,
    aberta, setAberta, pagando, setPagando, editando, setEditando, simulando, setSimulando,
    tituloFatura, excluir, excluirCartao, exportar, depoisDeSalvar, novoLancamento,
    pago: () => {
      setPagando(null);
      setPagamentos((n) => n + 1);
    },
  };
}

export type EstadoCartoes = ReturnType<typeof useCartoes>;
