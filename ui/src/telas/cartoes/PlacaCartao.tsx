import { textoSobre } from '../../formato/cores';
import { formatarDinheiro } from '../../formato/dinheiro';
import type { Conta, LimiteCartao } from '../../ponte/tipos';

interface Props {
  c: Conta;
  limite?: LimiteCartao | undefined;
  sel: boolean;
  aoEscolher: () => void;
}

// A placa do cartão. O disponível (ou o que está em aberto, sem limite) é o do lado nativo, o
// mesmo dos compromissos e da simulação; o texto é claro ou escuro conforme a cor do cartão.
export function PlacaCartao({ c, limite, sel, aoEscolher }: Props) {
  return (
    <button
      type="button"
      class={`cartao-visual${sel ? ' sel' : ''}${c.ativa ? '' : ' inativo'}`}
      style={{ background: c.cor, color: textoSobre(c.cor) }}
      aria-pressed={sel}
      onClick={aoEscolher}
    >
      <span class="nome cortado">{c.nome}</span>
      <span class="info">
        Fecha dia {c.dia_fechamento} · vence dia {c.dia_vencimento}
        <br />
        {limite &&
          (c.limite > 0
            ? `Disponível ${formatarDinheiro(limite.disponivel)} de ${formatarDinheiro(c.limite)}`
            : `Em aberto ${formatarDinheiro(limite.comprometido)}`)}
      </span>
    </button>
  );
}
