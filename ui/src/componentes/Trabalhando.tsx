// Um trabalho longo em andamento (backup, restauração, planilha grande): o que está sendo feito,
// com o indicador girando; nada quando não há trabalho.
export function Trabalhando({ texto }: { texto: string }) {
  if (texto === '') return null;
  return (
    <p class="trabalhando" role="status">
      <span class="girando" aria-hidden="true" />
      {texto}
    </p>
  );
}
