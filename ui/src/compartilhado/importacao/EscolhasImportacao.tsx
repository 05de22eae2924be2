import { Campo } from '../../componentes/Campo';
import { nomeConta } from '../../componentes/Escolhas';
import { rotuloReferencia } from '../../formato/datas';
import type { Conta } from '../../ponte/tipos';
import { faturasEmVolta, rotuloExtrato } from './regras';
import type { Importacao } from './useImportacao';

const numeroOuNulo = (v: string) => (v === '' ? null : Number(v));

// O extrato do arquivo, a conta que o recebe, a fatura do cartão e a conta de onde saiu o
// pagamento da fatura anterior.
export function EscolhasImportacao({ imp, contas }: { imp: Importacao; contas: readonly Conta[] }) {
  const { leitura, indice, conta, fatura, linhas } = imp;
  const cartao = conta?.tipo === 'cartao';
  const pagamentos = linhas?.some((l) => l.situacao === 'pagamento') ?? false;
  return (
    <div class="campos-linha">
      {leitura && leitura.extratos.length > 1 && (
        <Campo rotulo="Extrato">
          <select value={indice} onChange={(e) => imp.escolherExtrato(Number(e.currentTarget.value))}>
            {leitura.extratos.map((x, i) => (
              <option key={i} value={i}>
                {rotuloExtrato(x)}
              </option>
            ))}
          </select>
        </Campo>
      )}
      <Campo rotulo="Importar para">
        <select value={conta?.id ?? ''} onChange={(e) => imp.escolherConta(numeroOuNulo(e.currentTarget.value))}>
          <option value="">Escolha a conta...</option>
          {imp.opcoes.map((c) => (
            <option key={c.id} value={c.id}>
              {nomeConta(c)}
            </option>
          ))}
        </select>
      </Campo>
      {cartao && fatura !== null && (
        <Campo rotulo="Fatura">
          <select value={fatura} onChange={(e) => imp.setFatura(e.currentTarget.value)}>
            {faturasEmVolta(linhas?.find((l) => l.situacao !== 'pagamento')?.fatura_ref ?? fatura).map((ref) => (
              <option key={ref} value={ref}>
                {rotuloReferencia(ref)}
              </option>
            ))}
          </select>
        </Campo>
      )}
      {cartao && pagamentos && (
        <Campo rotulo="Pagamento da fatura anterior saiu de">
          <select value={imp.pagoDe ?? ''} onChange={(e) => imp.setPagoDe(numeroOuNulo(e.currentTarget.value))}>
            <option value="">Não lançar</option>
            {contas
              .filter((c) => c.ativa && c.tipo !== 'cartao')
              .map((c) => (
                <option key={c.id} value={c.id}>
                  {nomeConta(c)}
                </option>
              ))}
          </select>
        </Campo>
      )}
    </div>
  );
}
