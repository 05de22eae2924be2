import { formatarDinheiro } from '../../formato/dinheiro';
import type { Recorrencia } from '../../ponte/tipos';
import { situacao } from './regras';

// Situação de uma conta fixa no mês: "✓ Lançada", o botão "Lançar" ou "Pausada".
export function Selo({ r, aoLancar }: { r: Recorrencia; aoLancar: () => void }) {
  const s = situacao(r);
  if (s.tipo === 'lancada')
    return <span class="etiqueta pos">✓ Lançada {s.diferente !== null && formatarDinheiro(s.diferente)}</span>;
  if (s.tipo === 'lancar')
    return (
      <button type="button" class="btn mini primario" onClick={aoLancar}>
        Lançar
      </button>
    );
  return <span class="suave pequeno">Pausada</span>;
}
