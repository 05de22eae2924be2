// Textos da ajuda: os tópicos de cada tela e as novidades de cada versão, da mais nova à mais
// antiga.

export interface Topico {
  titulo: string;
  itens: readonly string[];
}

export const TOPICOS: readonly Topico[] = [
  {
    titulo: 'Início',
    itens: [
      'Resumo do mês: entradas, saídas e o resultado.',
      'Saldo de cada conta hoje e o que está em aberto em cada cartão.',
      '“Parcelas futuras”: tudo o que ainda falta pagar nas faturas de cartão, as vencidas incluídas.',
      'Gastos por categoria, da maior para a menor.',
      'As contas fixas do mês, com o botão “Lançar” nas que faltam.',
      'Os últimos lançamentos do mês, até hoje (parcelas de datas futuras não entram).',
      'Use as setas ao lado do mês para ver outros meses.',
    ],
  },
  {
    titulo: 'Lançamentos',
    itens: [
      'A lista do mês, com filtros por conta, tipo, categoria e busca pela descrição.',
      '“+ Entrada” e “+ Saída” registram um lançamento; no cartão, a compra pode ser parcelada.',
      'Clique numa linha para editar, inclusive a conta ou o cartão.',
      '“Duplicar” abre um lançamento igual com a data de hoje.',
      '“Exportar Excel (CSV)” salva a lista do mês numa planilha.',
    ],
  },
  {
    titulo: 'Contas fixas',
    itens: [
      'Cadastre o que se repete todo mês: aluguel, internet, escola, salário.',
      'Elas não entram sozinhas: clique em “Lançar” para conferir o valor do mês e salvar.',
      'Desmarque “Ativa” para pausar uma conta fixa sem apagá-la.',
    ],
  },
  {
    titulo: 'Contas e carteira',
    itens: [
      'Contas bancárias, poupança e dinheiro vivo, cada uma com o saldo de hoje ao ser cadastrada.',
      'Transferências entre contas não são gasto nem receita.',
      'Para guardar o histórico, desative uma conta em vez de excluí-la.',
    ],
  },
  {
    titulo: 'Cartões de crédito',
    itens: [
      'Cada cartão tem limite, dia de fechamento e dia de vencimento.',
      'Compras feitas no dia do fechamento ou depois entram na fatura seguinte.',
      'As faturas aparecem com a situação (aberta, fechada, vencida, paga) e são pagas a partir de uma conta. A lista de faturas anda pelas setas do teclado.',
      '“+ Estorno” lança a devolução de uma compra: o valor volta para o cartão e abate a fatura.',
      'Em “Compromissos futuros”, mês a mês, quanto de cada cartão ainda falta pagar (uma fatura vencida e não paga aparece no mês atual, marcada), e quanto do limite isso prende. O “Disponível” é o mesmo na placa do cartão, na tabela e na simulação.',
      '“Simular compra” mostra em que faturas cada parcela cai, como as faturas ficam e o limite que sobra, sem gravar nada; “Lançar compra” grava a compra de verdade. No lançamento de uma compra no cartão, “Ver impacto nas faturas” mostra o mesmo.',
    ],
  },
  {
    titulo: 'Categorias',
    itens: ['Cada categoria tem uma cor, usada nas listas e nos relatórios.'],
  },
  {
    titulo: 'Relatórios',
    itens: [
      'Fluxo de caixa do ano, gastos ou entradas por categoria e o saldo de cada conta.',
      'Cada relatório pode ser exportado para o Excel (CSV).',
      '“Imprimir / salvar PDF” imprime o relatório ou o salva como PDF.',
    ],
  },
  {
    titulo: 'Configurações',
    itens: [
      'Três temas de cores e o modo escuro.',
      'Backup agora e backup automático diário numa pasta sincronizada com a nuvem ou num pendrive.',
      'Restaurar um backup e trocar a senha.',
    ],
  },
  {
    titulo: 'Sobre',
    itens: ['Versão e contato do fabricante, a verificação de atualização e o cadastro para avisos.'],
  },
];

export interface Versao {
  versao: string;
  data: string;
  itens: readonly string[];
}

export const VERSOES: readonly Versao[] = [
  {
    versao: '1.2.1',
    data: '2026-12-05',
    itens: [
      'Compromissos futuros dos cartões: mês a mês, quanto ainda falta pagar em cada cartão e quanto do limite isso prende; no Início, o indicador “Parcelas futuras”.',
      '“Simular compra” e, no lançamento de uma compra no cartão, “Ver impacto nas faturas”: em que faturas cada parcela cai e o limite que sobra, sem gravar nada.',
      '“+ Estorno” na tela de cartões, para a devolução de uma compra.',
      'O mês inteiro de lançamentos fica pronto na hora, mesmo com mais de mil linhas.',
      'Descrições longas quebram em duas linhas; a parcela, a fatura e o valor nunca somem.',
      'Teclado: “Ir para o conteúdo”, o foco no título de cada tela aberta e a lista de faturas pelas setas.',
      'Um valor digitado com letras ou sinal não perde nada calado: o campo avisa o que ficou de fora.',
      'A janela não trava mais enquanto o programa trabalha (consultas, backup, senha).',
      'Navegação completa pelo teclado nos diálogos, com o foco voltando para onde estava.',
    ],
  },
  {
    versao: '1.2.0',
    data: '2026-11-25',
    itens: [
      'Backup automático diário, com as 10 cópias mais recentes guardadas.',
      'Relatório de saldo por conta com o patrimônio líquido.',
      'Exportação da fatura do cartão para o Excel (CSV).',
      'Aviso na tela quando o último backup tem mais de 7 dias.',
      'Pagamento de fatura em partes.',
    ],
  },
  {
    versao: '1.1.0',
    data: '2026-11-19',
    itens: [
      'Na entrada, as opções “Lembrar meu usuário” e “Manter conectado neste computador”.',
      'Clique numa linha para editar e use “Duplicar” para repetir um lançamento.',
      'A conta ou o cartão de um lançamento salvo pode ser trocado; numa compra parcelada a troca vale para todas as parcelas e a fatura é recalculada.',
      'Nova tela “Contas fixas”.',
      'Nova tela “Sobre”, com versão, contato e verificação de atualização.',
      'Nova tela “Ajuda”.',
      'Cadastro opcional para receber avisos de novas versões.',
    ],
  },
  { versao: '1.0.0', data: '2026-11-14', itens: ['Lançamento do Marvu Zazoriza.'] },
];
