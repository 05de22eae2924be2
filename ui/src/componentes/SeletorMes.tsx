import { somarMeses, tituloMes, type Mes } from '../formato/datas';

export function SeletorMes({ valor, mudar }: { valor: Mes; mudar: (m: Mes) => void }) {
  return (
    <div class="seletor-mes">
      <button type="button" title="Mês anterior" onClick={() => mudar(somarMeses(valor, -1))}>
        ‹
      </button>
      <span>{tituloMes(valor)}</span>
      <button type="button" title="Próximo mês" onClick={() => mudar(somarMeses(valor, 1))}>
        ›
      </button>
    </div>
  );
}
