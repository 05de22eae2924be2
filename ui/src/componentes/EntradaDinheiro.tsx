import { useState } from 'preact/hooks';
import { lerDinheiro } from '../formato/dinheiro';
import { caracteresIgnorados } from '../formato/digitacao';
import { useIdUnico } from './id_unico';

interface Props {
  valor: string;
  mudar: (texto: string) => void;
  autoFocus?: boolean;
  placeholder?: string;
  // Onde o sinal de menos tem sentido (saldo inicial): o que ele faz e o aviso que aparece.
  sinal?: { aoDigitar: () => void; aviso: string } | undefined;
  // Postos pelo campo rotulado que envolve a entrada.
  id?: string;
  'aria-labelledby'?: string;
  // Sem rótulo à vista (filtros).
  'aria-label'?: string;
}

// Só aceita dígitos, "." e ","; a borda fica vermelha enquanto o texto não é um valor. Nada some
// calado: o que a entrada deixa de fora aparece num aviso sob o campo ("1e5" não vira 15 sem
// ninguém ver), até o campo ser esvaziado.
export function EntradaDinheiro({ valor, mudar, autoFocus = false, placeholder = '0,00', sinal, ...nome }: Props) {
  const [aviso, setAviso] = useState('');
  const idAviso = useIdUnico('aviso-valor');
  const invalido = valor !== '' && lerDinheiro(valor) === null;
  return (
    <>
      <input
        {...nome}
        type="text"
        inputMode="decimal"
        value={valor}
        autoFocus={autoFocus}
        placeholder={placeholder}
        aria-describedby={aviso !== '' ? idAviso : undefined}
        style={invalido ? { borderColor: 'var(--vermelho)' } : undefined}
        onInput={(e) => {
          const bruto = e.currentTarget.value;
          const filtrado = bruto.replace(/[^0-9.,]/g, '');
          let fora = caracteresIgnorados(bruto);
          let novo = filtrado === '' ? '' : aviso;
          if (sinal && fora.includes('-')) {
            sinal.aoDigitar();
            fora = fora.replace('-', '');
            novo = sinal.aviso;
          }
          if (fora !== '') {
            const lista = [...fora].map((c) => `“${c}”`).join(' ');
            novo = `Só números, vírgula e ponto: ${lista} ${fora.length > 1 ? 'ficaram' : 'ficou'} de fora.`;
          }
          setAviso(novo);
          e.currentTarget.value = filtrado;
          mudar(filtrado);
        }}
      />
      {aviso !== '' && (
        <small id={idAviso} class="aviso-campo" role="status">
          {aviso}
        </small>
      )}
    </>
  );
}
