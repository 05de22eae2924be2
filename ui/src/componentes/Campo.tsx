import { cloneElement, isValidElement, toChildArray, type ComponentChildren } from 'preact';
import { useIdUnico } from './id_unico';

// Rótulo pequeno acima do controle. O primeiro elemento dentro do campo é o controle: recebe
// um id para o "for" do rótulo (clicar no rótulo foca o controle) e o nome acessível pelo
// aria-labelledby, que serve também a grupos como o seletor de cor.
export function Campo({ rotulo, children }: { rotulo: string; children: ComponentChildren }) {
  const gerado = useIdUnico('campo');
  const idRotulo = `${gerado}-rotulo`;
  let idControle = gerado;
  let ligado = false;
  const filhos = toChildArray(children).map((filho) => {
    if (ligado || !isValidElement(filho)) return filho;
    ligado = true;
    const props = filho.props as { id?: string };
    idControle = props.id ?? gerado;
    return cloneElement(filho, { id: idControle, 'aria-labelledby': idRotulo });
  });
  return (
    <div class="campo">
      <label id={idRotulo} for={idControle}>
        {rotulo}
      </label>
      {filhos}
    </div>
  );
}
