import { Bloco } from '../../componentes/Bloco';
import { Campo } from '../../componentes/Campo';
import type { ColunasCsv } from '../../ponte/tipos';
import type { Importacao } from './useImportacao';

type Coluna = keyof ColunasCsv;

const CAMPOS_CSV: readonly [Coluna, string][] = [
  ['data', 'Data'],
  ['descricao', 'Descrição'],
  ['valor', 'Valor'],
  ['debito', 'Débito'],
  ['credito', 'Crédito'],
  ['parcela', 'Parcela'],
];

// As colunas de uma planilha, com as primeiras linhas dela para a pessoa escolher quando não
// foram reconhecidas.
export function ColunasPlanilha({ imp }: { imp: Importacao }) {
  const { leitura, colunas } = imp;
  if (!leitura || leitura.formato !== 'csv') return null;
  const amostra = leitura.amostra ?? [];
  // Sem títulos, a planilha não diz quantas colunas tem: as da amostra e as usadas.
  const largura = Math.max(0, ...amostra.map((l) => l.length), ...Object.values(colunas ?? {}).map((n) => (n ?? 0) + 1));
  const titulos = Array.from({ length: largura }, (_, i) => leitura.cabecalho?.[i] || `Coluna ${i + 1}`);
  return (
    <fieldset class="colunas-csv">
      <legend>Colunas da planilha</legend>
      {colunas === null && <Bloco tipo="aviso">Não foi possível reconhecer as colunas de data, descrição e valor. Escolha-as abaixo.</Bloco>}
      {CAMPOS_CSV.map(([chave, rotulo]) => (
        <Campo key={chave} rotulo={rotulo}>
          <select value={colunas?.[chave] ?? ''} onChange={(e) => imp.mudarColuna(chave, e.currentTarget.value)}>
            {(colunas === null || (chave !== 'data' && chave !== 'descricao')) && <option value="">—</option>}
            {titulos.map((t, i) => (
              <option key={i} value={i}>
                {t}
              </option>
            ))}
          </select>
        </Campo>
      ))}
      {colunas === null && (
        <table class="tabela amostra-planilha" aria-label="Primeiras linhas da planilha">
          <tbody>
            {amostra.map((l, i) => (
              <tr key={i}>
                {l.map((c, j) => (
                  <td key={j}>{c}</td>
                ))}
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </fieldset>
  );
}

// Os avisos da leitura e, numa planilha de compras positivas, a troca dos sinais.
export function AvisosLeitura({ imp }: { imp: Importacao }) {
  const avisos = imp.leitura?.avisos ?? [];
  return (
    <>
      {imp.leitura?.compras_positivas && (
        <Bloco tipo="aviso">
          Compras positivas no arquivo: os sinais foram trocados para as compras entrarem como saídas.{' '}
          <button type="button" class="btn" onClick={imp.inverterSinais}>
            Inverter sinais
          </button>
        </Bloco>
      )}
      {imp.leitura?.formato === 'csv' && !imp.leitura.compras_positivas && imp.colunas?.valor != null && (
        <button type="button" class="btn" onClick={imp.inverterSinais}>
          Inverter sinais
        </button>
      )}
      {avisos.length > 0 && (
        <Bloco tipo="aviso">
          {avisos.slice(0, 5).map((a) => (
            <div key={a}>{a}</div>
          ))}
          {avisos.length > 5 && <div>E mais {avisos.length - 5} avisos.</div>}
        </Bloco>
      )}
    </>
  );
}
