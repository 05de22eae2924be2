import { useEffect, useRef, useState } from 'preact/hooks';
import { useAcao } from '../../acao';
import { Bloco } from '../../componentes/Bloco';
import { Campo } from '../../componentes/Campo';
import { EscolhaCategoria, nomeConta } from '../../componentes/Escolhas';
import { EspacoJanela } from '../../componentes/EspacoJanela';
import { useJanela } from '../../componentes/janela';
import { LinhaErro } from '../../componentes/LinhaErro';
import { Modal, RodapeFormulario } from '../../componentes/Modal';
import { mostrarData, rotuloReferencia } from '../../formato/datas';
import { formatarDinheiro } from '../../formato/dinheiro';
import { invocar } from '../../ponte/comandos';
import type { ColunasCsv, Conta, Extrato, LeituraExtrato, LinhaPrevia } from '../../ponte/tipos';
import { useSessao } from '../../sessao';
import { compraParcelada, faturasEmVolta, resumoPrevia, rotuloExtrato, textoImportados } from './regras';

type Linha = LinhaPrevia & { marcada: boolean };
type Coluna = keyof ColunasCsv;

const CAMPOS_CSV: readonly [Coluna, string][] = [
  ['data', 'Data'],
  ['descricao', 'Descrição'],
  ['valor', 'Valor'],
  ['debito', 'Débito'],
  ['credito', 'Crédito'],
];
const SEM_LINHAS: Linha[] = [];

// Do arquivo escolhido aos lançamentos: lê, mostra a prévia com o que já está lançado e grava
// as linhas marcadas. Cada passo roda no lado nativo; um passo novo torna o anterior sem efeito.
export function DialogoImportacao({ caminho, aoFechar }: { caminho: string; aoFechar: () => void }) {
  const { contas, categorias, recarregar } = useSessao();
  const { erro, rodar } = useAcao();
  const [trabalho, setTrabalho] = useState('');
  const [leitura, setLeitura] = useState<LeituraExtrato>();
  const [colunas, setColunas] = useState<ColunasCsv | null>(null);
  const [indice, setIndice] = useState(0);
  const [contaId, setContaId] = useState<number | null>(null);
  const [linhas, setLinhas] = useState<Linha[]>();
  const [fatura, setFatura] = useState<string | null>(null);
  const [importados, setImportados] = useState<number | null>(null);
  const ultimo = useRef(0);
  const corpo = useRef<HTMLTableSectionElement>(null);
  const fechar = useRef<HTMLButtonElement>(null);
  const lista = linhas ?? SEM_LINHAS;
  const { inicio, fim, altura } = useJanela(lista, corpo);

  // Num OFX, só as contas do tipo do extrato; numa planilha, qualquer uma.
  const ofertadas = (l: LeituraExtrato | undefined, e: Extrato | undefined) =>
    contas.filter((c) => c.ativa && (l?.formato !== 'ofx' || (c.tipo === 'cartao') === (e?.tipo === 'cartao')));
  const extrato = leitura?.extratos[indice];
  const opcoes = ofertadas(leitura, extrato);
  const conta = opcoes.find((c) => c.id === contaId);
  const cartao = conta?.tipo === 'cartao';
  const parcelas = cartao && lista.some((l) => l.parcela);

  const passo = (texto: string, fazer: (vale: () => boolean) => Promise<void>) => {
    const meu = ++ultimo.current;
    const vale = () => meu === ultimo.current;
    setTrabalho(texto);
    return rodar(() => fazer(vale)).finally(() => vale() && setTrabalho(''));
  };

  const prever = async (e: Extrato, c: Conta | undefined, vale: () => boolean) => {
    setContaId(c?.id ?? null);
    setLinhas(undefined);
    if (c === undefined) return;
    setTrabalho('Preparando a prévia…');
    const previa = await invocar('importar_previa', { i: { conta_id: c.id, linhas: e.linhas } });
    if (!vale()) return;
    setLinhas(previa.map((l) => ({ ...l, marcada: l.situacao === 'nova' })));
    setFatura(previa[0]?.fatura_ref ?? null);
  };

  // A conta proposta é a escolhida ou, sem escolha, a lembrada para a conta do extrato.
  const ler = (cols: ColunasCsv | null, escolhida: number | null, i = indice) =>
    passo('Lendo o extrato…', async (vale) => {
      const l = await invocar('importar_ler', { caminho, colunas: cols, conta_id: escolhida });
      if (!vale()) return;
      const e = l.extratos[i] ?? l.extratos[0]!;
      setLeitura(l);
      setColunas(l.colunas ?? null);
      setIndice(l.extratos.indexOf(e));
      await prever(e, ofertadas(l, e).find((c) => c.id === (escolhida ?? e.conta_id)), vale);
    });

  useEffect(() => void ler(null, null), []);
  useEffect(() => {
    if (importados !== null) fechar.current?.focus();
  }, [importados]);

  const escolherConta = (id: number | null) => {
    if (!leitura || !extrato) return;
    // A planilha é lida de novo: as colunas lembradas são as da conta.
    if (leitura.formato === 'csv') void ler(null, id);
    else void passo('', (vale) => prever(extrato, opcoes.find((c) => c.id === id), vale));
  };

  const mudarColuna = (chave: Coluna, valor: string) => {
    const novas = { ...colunas!, [chave]: valor === '' ? null : Number(valor) };
    setColunas(novas);
    void ler(novas, contaId);
  };

  const mudar = (k: number, parte: Partial<Linha>) =>
    setLinhas((ls) => ls?.map((l, j) => (j === k ? { ...l, ...parte } : l)));

  const marcadas = lista.filter((l) => l.marcada);
  // As já lançadas vão junto: a confirmação liga cada uma ao lançamento digitado à mão que ela é.
  const importar = () =>
    leitura &&
    extrato &&
    conta &&
    passo('Importando…', async () => {
      const r = await invocar('importar_confirmar', {
        i: {
          conta_id: conta.id,
          linhas: lista.filter((l) => l.marcada || l.situacao !== 'nova').map(({ data, descricao, valor, id_externo, parcela, categoria_id }) => ({
            data,
            descricao,
            valor,
            id_externo,
            parcela,
            categoria_id,
          })),
          fatura_ref: cartao ? fatura : null,
          conta_externa: extrato.conta_externa || null,
          colunas: leitura.colunas ?? null,
        },
      });
      setImportados(r.criados);
      recarregar();
    });

  // Sem títulos, a planilha não diz quantas colunas tem: as usadas e algumas a mais.
  const titulos = leitura?.cabecalho?.length
    ? leitura.cabecalho
    : Array<string>(Math.max(10, ...Object.values(colunas ?? {}).map((n) => (n ?? 0) + 2))).fill('');
  const avisos = leitura?.avisos ?? [];

  return (
    <Modal
      titulo="Importar extrato"
      aoFechar={aoFechar}
      larga
      rodape={
        importados === null ? (
          <>
            {/* No rodapé, à vista mesmo com a prévia rolada até o fim. */}
            <p class="trabalhando" role="status">
              {trabalho !== '' && <span class="girando" aria-hidden="true" />}
              {trabalho}
            </p>
            <RodapeFormulario
              form="form-importar"
              rotulo="Importar"
              aoCancelar={aoFechar}
              desativado={trabalho !== '' || marcadas.length === 0}
            />
          </>
        ) : (
          <button ref={fechar} type="button" class="btn primario" onClick={aoFechar}>
            Fechar
          </button>
        )
      }
    >
      <form
        id="form-importar"
        class="importacao"
        onSubmit={(e) => {
          e.preventDefault();
          void importar();
        }}
      >
        <LinhaErro msg={erro} />
        {importados !== null ? (
          <Bloco tipo="ok">{textoImportados(importados)}</Bloco>
        ) : (
          leitura &&
          extrato && (
            <>
              <div class="campos-linha">
                {leitura.extratos.length > 1 && (
                  <Campo rotulo="Extrato">
                    <select
                      value={indice}
                      onChange={(e) => {
                        const i = Number(e.currentTarget.value);
                        setIndice(i);
                        const novo = leitura.extratos[i]!;
                        void passo('', (vale) =>
                          prever(novo, ofertadas(leitura, novo).find((c) => c.id === novo.conta_id), vale),
                        );
                      }}
                    >
                      {leitura.extratos.map((x, i) => (
                        <option key={i} value={i}>
                          {rotuloExtrato(x)}
                        </option>
                      ))}
                    </select>
                  </Campo>
                )}
                <Campo rotulo="Importar para">
                  <select
                    value={contaId ?? ''}
                    onChange={(e) => escolherConta(e.currentTarget.value === '' ? null : Number(e.currentTarget.value))}
                  >
                    <option value="">Escolha a conta...</option>
                    {opcoes.map((c) => (
                      <option key={c.id} value={c.id}>
                        {nomeConta(c)}
                      </option>
                    ))}
                  </select>
                </Campo>
                {cartao && fatura !== null && (
                  <Campo rotulo="Fatura">
                    <select value={fatura} onChange={(e) => setFatura(e.currentTarget.value)}>
                      {faturasEmVolta(lista[0]?.fatura_ref ?? fatura).map((ref) => (
                        <option key={ref} value={ref}>
                          {rotuloReferencia(ref)}
                        </option>
                      ))}
                    </select>
                  </Campo>
                )}
              </div>
              {colunas && (
                <fieldset class="colunas-csv">
                  <legend>Colunas da planilha</legend>
                  {CAMPOS_CSV.map(([chave, rotulo]) => (
                    <Campo key={chave} rotulo={rotulo}>
                      <select value={colunas[chave] ?? ''} onChange={(e) => mudarColuna(chave, e.currentTarget.value)}>
                        {chave !== 'data' && chave !== 'descricao' && <option value="">—</option>}
                        {titulos.map((t, i) => (
                          <option key={i} value={i}>
                            {t || `Coluna ${i + 1}`}
                          </option>
                        ))}
                      </select>
                    </Campo>
                  ))}
                </fieldset>
              )}
              {avisos.length > 0 && (
                <Bloco tipo="aviso">
                  {avisos.slice(0, 5).map((a) => (
                    <div key={a}>{a}</div>
                  ))}
                  {avisos.length > 5 && <div>E mais {avisos.length - 5} avisos.</div>}
                </Bloco>
              )}
              {linhas && <p class="resumo-importacao">{resumoPrevia(linhas, cartao)}</p>}
            </>
          )
        )}
        {importados === null && lista.length > 0 && (
          <table class="tabela tabela-importacao">
            <thead>
              <tr>
                <th>
                  <span class="so-leitor">Importar</span>
                </th>
                <th>Data</th>
                <th>Descrição</th>
                <th class="direita">Valor</th>
                <th>Situação</th>
                <th>Categoria</th>
                {parcelas && <th>Parcela</th>}
              </tr>
            </thead>
            <tbody ref={corpo}>
              {inicio > 0 && <EspacoJanela altura={inicio * altura} colunas={7} />}
              {lista.slice(inicio, fim).map((l, j) => {
                const k = inicio + j;
                const nova = l.situacao === 'nova';
                return (
                  <tr key={k}>
                    <td>
                      <input
                        type="checkbox"
                        aria-label={`Importar ${l.descricao}`}
                        checked={l.marcada}
                        disabled={!nova}
                        onChange={(e) => mudar(k, { marcada: e.currentTarget.checked })}
                      />
                    </td>
                    <td class="col-data">{mostrarData(l.data)}</td>
                    <td class="encolhe col-texto">
                      <div class="cortado" title={l.descricao}>
                        {l.descricao}
                      </div>
                    </td>
                    <td class={`direita sem-quebra ${l.valor < 0 ? 'neg' : 'pos'}`}>{formatarDinheiro(l.valor)}</td>
                    <td class={`sem-quebra ${nova ? '' : 'suave'}`}>{nova ? 'Nova' : 'Já lançada'}</td>
                    <td>
                      <EscolhaCategoria
                        aria-label={`Categoria de ${l.descricao}`}
                        valor={l.categoria_id}
                        mudar={(id) => mudar(k, { categoria_id: id })}
                        categorias={categorias.filter((c) => c.tipo === (l.valor < 0 ? 'saida' : 'entrada'))}
                        disabled={!nova}
                      />
                    </td>
                    {parcelas && (
                      <td class="sem-quebra">
                        {compraParcelada(l, cartao) && `${l.parcela!.numero}/${l.parcela!.total}`}
                      </td>
                    )}
                  </tr>
                );
              })}
              {fim < lista.length && <EspacoJanela altura={(lista.length - fim) * altura} colunas={7} />}
            </tbody>
          </table>
        )}
      </form>
    </Modal>
  );
}
