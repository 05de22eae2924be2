interface Props {
  valor: string;
  mudar: (cor: string) => void;
  cores: readonly string[];
  // Postos pelo campo rotulado: o grupo leva o nome do rótulo.
  id?: string;
  'aria-labelledby'?: string;
}

export function SeletorCor({ valor, mudar, cores, ...nome }: Props) {
  return (
    <div {...nome} class="seletor-cor" role="group">
      {cores.map((cor) => (
        <button
          key={cor}
          type="button"
          class={cor === valor ? 'cor sel' : 'cor'}
          style={{ background: cor }}
          title={cor}
          aria-pressed={cor === valor}
          onClick={() => mudar(cor)}
        />
      ))}
    </div>
  );
}
