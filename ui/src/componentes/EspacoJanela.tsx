// A altura das linhas de uma tabela em janela (useJanela) que não estão no documento, antes ou
// depois das que estão.
export const EspacoJanela = ({ altura, colunas }: { altura: number; colunas: number }) => (
  <tr class="espaco-janela" aria-hidden="true" style={{ height: `${altura}px` }}>
    <td colSpan={colunas} />
  </tr>
);
