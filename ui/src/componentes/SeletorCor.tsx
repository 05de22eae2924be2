interface Props {
  valor: string;
  mudar: (cor: string) => void;
  cores: readonly string[];
}

export function SeletorCor({ valor, mudar, cores }: Props) {
  return (
    <div class="seletor-cor">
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
