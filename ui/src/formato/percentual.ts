// Percentual com uma casa e vírgula (12,5), como os relatórios e o orçamento o mostram. O do
// orçamento já vem arredondado do lado nativo: aqui só se escreve.
export const umaCasa = (percentual: number) => percentual.toFixed(1).replace('.', ',');
