import { lerDinheiro } from '../formato/dinheiro';

interface Props {
  valor: string;
  mudar: (texto: string) => void;
  autoFocus?: boolean;
  placeholder?: string;
  // Postos pelo campo rotulado que envolve a entrada.
  id?: string;
  'aria-labelledby'?: string;
}

// Só aceita dígitos, "." e ","; a borda fica vermelha enquanto o texto não é um valor.
export function EntradaDinheiro({ valor, mudar, autoFocus = false, placeholder = '0,00', ...nome }: Props) {
  const invalido = valor !== '' && lerDinheiro(valor) === null;
  return (
    <input
      {...nome}
      type="text"
      inputMode="decimal"
      value={valor}
      autoFocus={autoFocus}
      placeholder={placeholder}
      style={invalido ? { borderColor: 'var(--vermelho)' } : undefined}
      onInput={(e) => {
        const filtrado = e.currentTarget.value.replace(/[^0-9.,]/g, '');
        e.currentTarget.value = filtrado;
        mudar(filtrado);
      }}
    />
  );
}
