import { useEffect, useRef, useState } from 'preact/hooks';
import { useAcao } from '../../acao';
import { invocar } from '../../ponte/comandos';
import type { ArquivoParaLer } from '../../ponte/plataforma';
import type { ColunasCsv, Conta, Extrato, LeituraExtrato, LinhaPrevia, ResultadoImportacao } from '../../ponte/tipos';
import { useSessao } from '../../sessao';
import { contasDoExtrato, linhasParaConfirmar } from './regras';

export type LinhaMarcada = LinhaPrevia & { marcada: boolean };

// O estado e os comandos da importação: ler o arquivo (com as colunas e os sinais escolhidos),
// prever na conta escolhida e confirmar. Cada passo roda no lado nativo; um passo novo torna o
// anterior sem efeito.
export function useImportacao(arquivo: ArquivoParaLer, aoImportar?: (mes: string) => void) {
  const { contas, recarregar } = useSessao();
  const { erro, rodar } = useAcao();
  const [trabalho, setTrabalho] = useState('');
  const [leitura, setLeitura] = useState<LeituraExtrato>();
  const [colunas, setColunas] = useState<ColunasCsv | null>(null);
  // As colunas que a pessoa escolheu: valem também depois de trocar a conta.
  const [escolhidas, setEscolhidas] = useState<ColunasCsv | null>(null);
  const [indice, setIndice] = useState(0);
  const [contaId, setContaId] = useState<number | null>(null);
  const [linhas, setLinhas] = useState<LinhaMarcada[]>();
  const [fatura, setFatura] = useState<string | null>(null);
  const [pagoDe, setPagoDe] = useState<number | null>(null);
  const [resultado, setResultado] = useState<ResultadoImportacao | null>(null);
  const ultimo = useRef(0);

  const extrato = leitura?.extratos[indice];
  const opcoes = contasDoExtrato(contas, leitura, extrato);
  const conta = opcoes.find((c) => c.id === contaId);

  const passo = (texto: string, fazer: (vale: () => boolean) => Promise<void>) => {
    const meu = ++ultimo.current;
    const vale = () => meu === ultimo.current;
    setTrabalho(texto);
    return rodar(() => fazer(vale)).finally(() => vale() && setTrabalho(''));
  };

  const prever = async (e: Extrato | undefined, c: Conta | undefined, vale: () => boolean) => {
    setContaId(c?.id ?? null);
    setLinhas(undefined);
    if (e === undefined || c === undefined) return;
    setTrabalho('Preparando a prévia…');
    const previa = await invocar('importar_previa', { i: { conta_id: c.id, linhas: e.linhas } });
    if (!vale()) return;
    setLinhas(previa.map((l) => ({ ...l, marcada: l.situacao === 'nova' })));
    setFatura(previa.find((l) => l.situacao !== 'pagamento')?.fatura_ref ?? null);
  };

  // A conta proposta é a escolhida ou, sem escolha, a lembrada para a conta do extrato.
  const ler = (cols: ColunasCsv | null, escolhida: number | null, inverter: boolean | null = null, i = indice) =>
    passo('Lendo o extrato…', async (vale) => {
      const l = await invocar('importar_ler', { ...arquivo, colunas: cols, conta_id: escolhida, inverter });
      if (!vale()) return;
      const e = l.extratos[i] ?? l.extratos[0];
      setLeitura(l);
      setColunas(l.colunas ?? cols);
      setIndice(e ? l.extratos.indexOf(e) : 0);
      await prever(e, contasDoExtrato(contas, l, e).find((c) => c.id === (escolhida ?? e?.conta_id)), vale);
    });

  useEffect(() => void ler(null, null), []);

  return {
    erro,
    trabalho,
    leitura,
    extrato,
    colunas,
    indice,
    opcoes,
    conta,
    linhas,
    fatura,
    pagoDe,
    resultado,
    setFatura,
    setPagoDe,
    escolherExtrato: (i: number) => {
      setIndice(i);
      const novo = leitura?.extratos[i];
      void passo('', (vale) => prever(novo, contasDoExtrato(contas, leitura, novo).find((c) => c.id === novo?.conta_id), vale));
    },
    // Numa planilha a leitura é refeita: sem colunas escolhidas, valem as lembradas da conta.
    escolherConta: (id: number | null) =>
      leitura?.formato === 'csv' ? void ler(escolhidas, id) : void passo('', (vale) => prever(extrato, opcoes.find((c) => c.id === id), vale)),
    mudarColuna: (chave: keyof ColunasCsv, valor: string) => {
      const novas = { data: 0, descricao: 0, ...colunas, [chave]: valor === '' ? null : Number(valor) };
      setColunas(novas);
      setEscolhidas(novas);
      void ler(novas, contaId);
    },
    inverterSinais: () => void ler(colunas, contaId, !leitura?.compras_positivas),
    mudar: (k: number, parte: Partial<LinhaMarcada>) => setLinhas((ls) => ls?.map((l, j) => (j === k ? { ...l, ...parte } : l))),
    importar: () =>
      leitura &&
      extrato &&
      conta &&
      linhas &&
      passo('Importando…', async () => {
        const r = await invocar('importar_confirmar', {
          i: {
            conta_id: conta.id,
            linhas: linhasParaConfirmar(linhas),
            fatura_ref: conta.tipo === 'cartao' ? fatura : null,
            conta_externa: extrato.conta_externa || null,
            colunas: leitura.colunas ?? null,
            conta_pagamento_id: pagoDe,
          },
        });
        setResultado(r);
        recarregar();
        if (r.mes !== null) aoImportar?.(r.mes);
      }),
  };
}

export type Importacao = ReturnType<typeof useImportacao>;
