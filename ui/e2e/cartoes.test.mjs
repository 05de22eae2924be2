// Contas, cartões com faturas e contas fixas como uma pessoa os usa, no Chromium contra o
// executável real; a página e o programa vivem em 15/03/2026.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  abrirChromium,
  campo,
  capturar,
  chamarPonte,
  controles,
  entrarComNovoUsuario,
  entrarPelaTela,
  iniciarPrograma,
  lerGravado,
  linhasDoBanco,
  novaPagina,
  R,
} from './apoio.mjs';

describe('contas, cartões e contas fixas', () => {
  let programa;
  let navegador;
  let pagina;
  let botao, dialogo, secao, salvar;

  const banco = (sql) => linhasDoBanco(programa.dados, sql);
  const erroDaTela = () => pagina.locator('.conteudo > .erro');
  const fatura = (rotulo) => pagina.locator('.lista-faturas .lista-item', { hasText: rotulo });

  before(async () => {
    programa = await iniciarPrograma({ hoje: '2026-03-15' });
    navegador = await abrirChromium();
    pagina = await novaPagina(await navegador.newContext({ viewport: { width: 1400, height: 900 } }));
    ({ botao, dialogo, secao, salvar } = controles(pagina));
    await entrarComNovoUsuario(pagina, programa.url);
  });

  after(async () => {
    await navegador?.close();
    await programa?.encerrar();
  });

  test('contas: saldo negativo, inativa fora do total e a conta que não pode sair', async () => {
    await secao('Contas e carteira');
    await botao('+ Nova conta').click();
    await campo(pagina, 'Nome').fill('Banco');
    await campo(pagina, 'Saldo inicial (R$)').fill('5.000,00');
    await salvar();
    await botao('+ Nova conta').click();
    await campo(pagina, 'Nome').fill('Cheque especial');
    await campo(pagina, 'Saldo inicial (R$)').fill('200');
    await pagina.getByLabel('Saldo negativo').check();
    await salvar();
    assert.deepEqual(banco("SELECT saldo_inicial, limite FROM contas WHERE nome = 'Cheque especial'"), [
      { saldo_inicial: -20000, limite: 0 },
    ]);
    const total = pagina.locator('.tabela tfoot');
    await total.getByText(R('R$ 4.800,00')).waitFor();

    const linha = pagina.locator('.tabela tbody tr', { hasText: 'Cheque especial' });
    await botao('Editar', linha).click();
    assert.equal(await pagina.getByLabel('Saldo negativo').isChecked(), true);
    assert.equal(await campo(pagina, 'Saldo inicial (R$)').inputValue(), '200,00');
    await pagina.getByLabel('Ativa (desmarque para esconder sem apagar o histórico)').uncheck();
    await salvar();
    await pagina.locator('.tabela tbody tr.inativa', { hasText: 'Cheque especial (inativa)' }).waitFor();
    await total.getByText(R('R$ 5.000,00')).waitFor();

    await botao('+ Nova conta').click();
    await campo(pagina, 'Saldo inicial (R$)').fill('1,2,3');
    await botao('Salvar', dialogo()).click();
    await dialogo().getByRole('alert').filter({ hasText: 'Valor inválido.' }).waitFor();
    await campo(pagina, 'Saldo inicial (R$)').fill('');
    await botao('Salvar', dialogo()).click();
    await dialogo().getByRole('alert').filter({ hasText: 'Informe o nome da conta.' }).waitFor();
    await pagina.keyboard.press('Escape');
  });

  test('cartão novo fechando dia 25 e vencendo dia 5; compra em 3x cai em três faturas', async () => {
    await secao('Cartões de crédito');
    await botao('Cadastrar meu primeiro cartão').click();
    await campo(pagina, 'Nome').fill('Visa');
    await campo(pagina, 'Limite (R$)').fill('1.000,00');
    await campo(pagina, 'Dia do fechamento').fill('25');
    await campo(pagina, 'Dia do vencimento').fill('5');
    await salvar();
    const placa = pagina.locator('.cartao-visual', { hasText: 'Visa' });
    await placa.getByText('Fecha dia 25 · vence dia 5').waitFor();
    await placa.getByText(R('Disponível R$ 1.000,00 de R$ 1.000,00')).waitFor();

    await botao('+ Compra').click();
    await campo(pagina, 'Valor (R$)').fill('300,00');
    await campo(pagina, 'Pago com').selectOption({ label: 'Visa (cartão)' });
    await campo(pagina, 'Parcelas').fill('3');
    await campo(pagina, 'Descrição').fill('TV');
    await salvar();
    await placa.getByText(R('Disponível R$ 700,00 de R$ 1.000,00')).waitFor();
    const faturas = pagina.locator('.lista-faturas .lista-item');
    await faturas.nth(2).waitFor();
    assert.deepEqual(
      (await faturas.allTextContents()).map((t) => t.replace(/\u00a0/g, ' ')),
      ['Junho/2026vence 05/06/2026R$ 100,00Aberta', 'Maio/2026vence 05/05/2026R$ 100,00Aberta', 'Abril/2026vence 05/04/2026R$ 100,00Aberta'],
    );
    await fatura('Abril/2026').click();
    const cabecalho = pagina.locator('.cabecalho-fatura');
    await cabecalho.getByText('Fatura de Abril/2026').waitFor();
    await cabecalho.getByText('Fecha em 25/03/2026 · vence em 05/04/2026').waitFor();
    await pagina.locator('.tabela tbody tr', { hasText: 'TV (1/3)' }).waitFor();
    await capturar(pagina, 'cartoes');
  });

  test('pagar a fatura em duas vezes: o restante proposto, e "Pagar fatura" some quando paga', async () => {
    const visa = banco("SELECT id FROM contas WHERE nome = 'Visa'")[0].id;
    await chamarPonte(programa.url, 'lancamento_criar', {
      l: { tipo: 'entrada', conta_id: visa, descricao: 'Estorno TV', valor: 2000, data: '2026-03-16' },
    });
    await secao('Início');
    await secao('Cartões de crédito');
    await fatura('Abril/2026').click();
    await pagina.locator('.tabela tbody tr', { hasText: 'Estorno TV' }).waitFor();

    await botao('Pagar fatura').click();
    await dialogo().getByText(R('Visa: falta pagar R$ 80,00.')).waitFor();
    assert.equal(await campo(pagina, 'Valor pago (R$)').inputValue(), '80,00');
    assert.equal(await campo(pagina, 'Data do pagamento').inputValue(), '2026-03-15');
    await campo(pagina, 'Valor pago (R$)').fill('0');
    await botao('Confirmar pagamento', dialogo()).click();
    await dialogo().getByRole('alert').filter({ hasText: 'Informe o valor pago.' }).waitFor();
    await campo(pagina, 'Valor pago (R$)').fill('50,00');
    await salvar('Confirmar pagamento');
    const cabecalho = pagina.locator('.cabecalho-fatura');
    await cabecalho.getByText(R('Pago R$ 50,00')).waitFor();

    await botao('Pagar fatura').click();
    assert.equal(await campo(pagina, 'Valor pago (R$)').inputValue(), '30,00');
    await salvar('Confirmar pagamento');
    await cabecalho.getByText(R('Pago R$ 80,00')).waitFor();
    await cabecalho.getByText('Paga').waitFor();
    assert.equal(await botao('Pagar fatura').count(), 0);
  });

  test('a planilha da fatura: compra positiva, estorno e pagamentos negativos', async () => {
    await botao('Exportar').click();
    const arquivo = path.join(programa.dados, 'fatura-Visa-2026-04.csv');
    assert.equal(await campo(pagina, 'Arquivo').inputValue(), arquivo);
    await salvar();
    const linhas = (await lerGravado(arquivo)).slice(1).split('\r\n');
    assert.equal(linhas[0], 'Data;Descrição;Categoria;Valor');
    assert.ok(linhas.includes('15/03/2026;TV (1/3);;100,00'));
    assert.ok(linhas.includes('16/03/2026;Estorno TV;;-20,00'));
    const pagamentos = linhas.filter((l) => l.includes(';Pagamento;'));
    assert.deepEqual(pagamentos.map((l) => l.split(';').at(-1)).sort(), ['-30,00', '-50,00']);
  });

  test('compromissos futuros e a simulação que vira compra; o impacto visto do lançamento', async () => {
    const texto = async (local) => (await local.allTextContents()).map((t) => t.replace(/\u00a0/g, ' '));
    const painel = pagina.locator('.compromissos');
    // Abril está pago; maio e junho têm uma parcela da TV cada. Março não deve nada.
    await painel.locator('tbody tr', { hasText: 'Junho/2026' }).waitFor();
    assert.deepEqual(await texto(painel.locator('table').first().locator('tbody tr')), [
      'Março/2026—R$ 0,00',
      'Abril/2026—R$ 0,00',
      'Maio/2026R$ 100,00R$ 100,00',
      'Junho/2026R$ 100,00R$ 100,00',
    ]);
    assert.deepEqual(await texto(painel.locator('table.limites tbody tr')), ['VisaR$ 1.000,00R$ 200,00R$ 800,001']);

    await botao('Simular compra').click();
    await campo(pagina, 'Valor total da compra (R$)').fill('600,00');
    await campo(pagina, 'Parcelas').fill('2');
    const linhas = dialogo().locator('tbody tr');
    await linhas.nth(1).waitFor();
    assert.deepEqual(await texto(linhas), [
      '1/2Abril/2026vence 05/04/2026R$ 300,00R$ 80,00R$ 380,00',
      '2/2Maio/2026vence 05/05/2026R$ 300,00R$ 100,00R$ 400,00',
    ]);
    await dialogo().getByText(/Limite disponível depois da compra: R\$\s200,00/).waitFor();
    await dialogo().getByText(/Melhor dia de compra: dia 25, com 41 dias até o vencimento\./).waitFor();
    await campo(pagina, 'Descrição').fill('Geladeira');
    await salvar('Lançar compra');
    assert.deepEqual(banco("SELECT valor, fatura_ref FROM lancamentos WHERE descricao = 'Geladeira' ORDER BY parcela_num"), [
      { valor: 30000, fatura_ref: '2026-04' },
      { valor: 30000, fatura_ref: '2026-05' },
    ]);
    await painel.locator('tbody tr', { hasText: 'Maio/2026' }).getByText(R('R$ 400,00')).first().waitFor();

    // Do diálogo de lançamento: o impacto abre por cima e o Esc volta com tudo o que foi digitado.
    await botao('+ Compra').click();
    await campo(pagina, 'Valor (R$)').fill('900,00');
    await campo(pagina, 'Pago com').selectOption({ label: 'Visa (cartão)' });
    await campo(pagina, 'Parcelas').fill('3');
    const verImpacto = botao('Ver impacto nas faturas');
    await verImpacto.click();
    const impacto = pagina.getByRole('dialog', { name: 'Impacto nas faturas' });
    await impacto.getByText(/-R\$\s700,00 \(acima do limite\)/).waitFor();
    await pagina.keyboard.press('Escape');
    await impacto.waitFor({ state: 'detached' });
    assert.equal(await verImpacto.evaluate((b) => b === document.activeElement), true);
    assert.equal(await campo(pagina, 'Valor total da compra (R$)').inputValue(), '900,00');
    await pagina.keyboard.press('Escape');
    await dialogo().waitFor({ state: 'detached' });

    await secao('Início');
    await pagina.locator('.indicador', { hasText: 'Parcelas futuras' }).getByText(R('R$ 800,00')).waitFor();
    await secao('Cartões de crédito');
  });

  test('um cartão com compras não sai: a recusa do programa aparece na tela', async () => {
    const cabecalhoFaturas = pagina.locator('.lista-faturas .painel-titulo');
    await botao('Excluir', cabecalhoFaturas).click();
    await botao('Sim', pagina.getByRole('dialog', { name: 'Confirmar' })).click();
    await erroDaTela().filter({ hasText: 'Esta conta tem' }).waitFor();
    assert.equal(banco("SELECT COUNT(*) AS n FROM contas WHERE nome = 'Visa'")[0].n, 1);
  });

  test('conta fixa: dia 31, lançada com outro valor, o mês seguinte de novo a lançar, e pausada', async () => {
    await secao('Contas fixas');
    await pagina.getByText('Nenhuma conta fixa cadastrada. Clique em “+ Nova conta fixa”.').waitFor();
    await botao('+ Nova conta fixa').click();
    await campo(pagina, 'Descrição').fill('Internet');
    await campo(pagina, 'Valor previsto (R$)').fill('99,90');
    await campo(pagina, 'Dia do vencimento').fill('31');
    await dialogo().getByText('Em meses mais curtos, vence no último dia do mês.').waitFor();
    await salvar();
    const linha = pagina.locator('.tabela tbody tr', { hasText: 'Internet' });
    await linha.getByText('31/03/2026').waitFor();
    const indicador = (rotulo) => pagina.locator('.indicador', { hasText: rotulo }).locator('.valor').textContent();
    assert.equal(await indicador('Pendentes neste mês'), '1');

    await botao('Lançar', linha).click();
    assert.equal(await campo(pagina, 'Data').inputValue(), '2026-03-31');
    await campo(pagina, 'Valor (R$)').fill('105,00');
    await salvar();
    await linha.getByText(R('✓ Lançada R$ 105,00')).waitFor();
    assert.equal(await indicador('Pendentes neste mês'), '0');

    await pagina.getByTitle('Próximo mês').click();
    await linha.getByText('30/04/2026').waitFor();
    await botao('Lançar', linha).waitFor();

    await linha.click();
    await pagina.getByLabel('Ativa (desmarque para pausar sem apagar)').uncheck();
    await salvar();
    await pagina.locator('.tabela tbody tr.pausada', { hasText: 'Pausada' }).waitFor();
    assert.equal(await indicador('Saídas fixas por mês'), R('R$ 0,00'));
    assert.equal(await indicador('Pendentes neste mês'), '0');
    await capturar(pagina, 'contas-fixas');
  });

  test('configurações: backup agora, senha, backup automático e restauração que volta à entrada', async () => {
    await secao('Configurações');
    const painel = pagina.locator('.painel', { hasText: 'Backup dos seus dados' });
    await painel.getByText('Você ainda não fez nenhum backup.').waitFor();
    await botao('Fazer backup agora').click();
    const arquivo = path.join(programa.dados, 'zeviduzo-backup-2026-03-15.db');
    assert.equal(await campo(pagina, 'Arquivo').inputValue(), arquivo);
    await salvar();
    await pagina.locator('.ok', { hasText: `Backup salvo em ${arquivo}` }).waitFor();
    await painel.getByText('Último backup:').waitFor();
    await painel.getByText('15/03/2026').waitFor();

    const alterar = botao('Alterar senha');
    assert.equal(await alterar.isDisabled(), true);
    await campo(pagina, 'Senha atual').fill('errada');
    await campo(pagina, 'Nova senha').fill('nova123');
    await campo(pagina, 'Repita a nova senha').fill('nova124');
    await alterar.click();
    await erroDaTela().filter({ hasText: 'As senhas novas não conferem.' }).waitFor();
    await campo(pagina, 'Repita a nova senha').fill('nova123');
    await alterar.click();
    await erroDaTela().filter({ hasText: 'Senha atual incorreta.' }).waitFor();
    assert.equal(await campo(pagina, 'Nova senha').inputValue(), 'nova123');
    await campo(pagina, 'Senha atual').fill('segredo1');
    await alterar.click();
    await pagina.locator('.ok', { hasText: 'Senha alterada.' }).waitFor();
    assert.equal(await campo(pagina, 'Senha atual').inputValue(), '');

    // Já houve backup hoje: ativar não grava outro.
    await botao('Escolher pasta e ativar').click();
    await campo(pagina, 'Pasta').fill(programa.dados);
    await salvar('Selecionar');
    await pagina.locator('.ok', { hasText: /^Backup automático ativado\.$/ }).waitFor();
    await painel.getByText(programa.dados).waitFor();
    await botao('Desativar').click();
    await pagina.locator('.ok', { hasText: 'Backup automático desativado.' }).waitFor();
    await botao('Escolher pasta e ativar').waitFor();

    await chamarPonte(programa.url, 'categoria_salvar', { c: { nome: 'Depois do backup', tipo: 'saida', cor: '#000000' } });
    await botao('Restaurar um backup').click();
    await campo(pagina, 'Arquivo').fill(arquivo);
    await botao('Abrir', dialogo()).click();
    const pergunta = pagina.getByRole('dialog', { name: 'Restaurar backup' });
    await pergunta.getByText('vai SUBSTITUIR todos os dados atuais', { exact: false }).waitFor();
    await botao('Sim', pergunta).click();
    await pagina.locator('h1', { hasText: 'Entrar' }).waitFor();
    assert.deepEqual(banco("SELECT nome FROM categorias WHERE nome = 'Depois do backup'"), []);
    // A data do último backup sobrevive à restauração do arquivo feito antes dela.
    await entrarPelaTela(pagina);
    await secao('Configurações');
    await painel.getByText('Último backup:').waitFor();
    await painel.getByText('15/03/2026').waitFor();
  });
});
