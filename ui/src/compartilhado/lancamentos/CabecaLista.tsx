// O cabeçalho das tabelas de linhas de lançamentos (o mês e a busca); a coluna das ações só
// onde as linhas têm ações.
export function CabecaLista({ comAcoes }: { comAcoes: boolean }) {
  return (
    <thead>
      <tr aria-rowindex={1}>
        <th class="col-data">Data</th>
        <th class="col-texto">Descrição</th>
        <th class="col-etiqueta">Categoria</th>
        <th class="col-conta">Conta</th>
        <th class="col-valor direita">Valor</th>
        {comAcoes && (
          <th class="col-acoes">
            <span class="so-leitor">Ações</span>
          </th>
        )}
      </tr>
    </thead>
  );
}
