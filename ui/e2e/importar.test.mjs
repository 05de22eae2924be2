// Importação de extratos como uma pessoa a usa, no Chromium contra o executável real; os
// arquivos de extrato são escritos aqui, e o programa e a página vivem em 15/03/2026.
import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  abrirChromium,
  campo,
  capturar,
  chamarPonte,
  controles,
  entrarComNovoUsuario,
  iniciarPrograma,
  linhasDoBanco,
  novaPagina,
} from './apoio.mjs';

// Um OFX 1.x como os bancos escrevem: cabeçalho, SGML sem fechar os campos.
function ofx(extratos) {
  const corpo = extratos
    .map(({ cartao, conta, linhas }) => {
      const transacoes = linhas
        .map(([data, valor, memo, fitid]) => `<STMTTRN><TRNTYPE>OTHER<DTPOSTED>${data}<TRNAMT>${valor}<FITID>${fitid}<MEMO>${memo}</STMTTRN>`)
        .join('\n');
      const [msgs, trn, rs, de] = cartao
        ? ['CREDITCARDMSGSRSV1', 'CCSTMTTRNRS', 'CCSTMTRS', 'CCACCTFROM']
        : ['BANKMSGSRSV1', 'STMTTRNRS', 'STMTRS', 'BANKACCTFROM'];
      return `<${msgs}><${trn}><${rs}><CURDEF>BRL<${de}><ACCTID>${conta}</${de}>
<BANKTRANLIST><DTSTART>20260301<DTEND>20260314
${transacoes}
</BANKTRANLIST></${rs}></${trn}></${msgs}>`;
    })
    .join('\n');
  return `OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nCHARSET:1252\n\n<OFX>\n${corpo}\n</OFX>\n`;
}

describe('importar extrato', () => {
  let programa;
  let navegador;
  let pagina;
  let botao, secao;
  const ids = {};

  const dialogo = () => pagina.getByRole('dialog', { name: 'Importar extrato' });
  const banco = (sql) => linhasDoBanco(programa.dados, sql);
  const resumo = () => dialogo().locator('.resumo-importacao');
  const linhaPrevia = (texto) => dialogo().locator('tbody tr', { hasText: texto });
  const focado = () => pagina.evaluate(() => document.activeElement?.textContent?.trim());

  // Escreve o arquivo, aperta "Importar extrato" e o escolhe no seletor de arquivos do navegador:
  // a página manda os bytes, não o caminho.
  async function abrir(nome, conteudo) {
    const arquivo = path.join(programa.dados, nome);
    await writeFile(arquivo, conteudo);
    const [seletor] = await Promise.all([pagina.waitForEvent('filechooser'), botao('Importar extrato').click()]);
    await seletor.setFiles(arquivo);
    await dialogo().waitFor();
  }

  async function importar(texto) {
    await botao('Importar', dialogo()).click();
    await dialogo().getByText(texto, { exact: true }).waitFor();
    assert.equal(await focado(), 'Fechar');
    await pagina.keyboard.press('Enter');
    await dialogo().waitFor({ state: 'detached' });
    assert.equal(await focado(), 'Importar extrato');
  }

  before(async () => {
    programa = await iniciarPrograma({ hoje: '2026-03-15' });
    await chamarPonte(programa.url, 'auth_cadastrar', { nome: 'Ana Souza', login: 'ana', senha: 'segredo1' });
    const conta = (c) => chamarPonte(programa.url, 'conta_salvar', { c: { saldo_inicial: 0, limite: 0, cor: '#2563eb', ativa: true, ...c } });
    ids.banco = await conta({ nome: 'Banco', tipo: 'banco' });
    ids.digital = await conta({ nome: 'Conta Digital', tipo: 'banco' });
    ids.visa = await conta({ nome: 'Visa', tipo: 'cartao', limite: 500000, dia_fechamento: 25, dia_vencimento: 5 });
    // Digitado à mão antes da importação: a linha do extrato de mesmo valor dois dias depois é ele.
    await chamarPonte(programa.url, 'lancamento_criar', {
      l: { tipo: 'saida', conta_id: ids.banco, descricao: 'Farmácia', valor: 4590, data: '2026-03-08', parcelas: 1 },
    });
    await chamarPonte(programa.url, 'auth_sair', {});
    navegador = await abrirChromium();
    pagina = await novaPagina(await navegador.newContext({ viewport: { width: 1100, height: 800 } }));
    ({ botao, secao } = controles(pagina));
    await entrarComNovoUsuario(pagina, programa.url, { cadastrar: false });
  });

  after(async () => {
    await navegador?.close();
    await programa?.encerrar();
  });

  test('extrato do banco: as linhas novas entram em Lançamentos; o mesmo arquivo de novo não lança nada', async () => {
    await secao('Lançamentos');
    await abrir('nada.ofx', 'isto não é extrato\n');
    await dialogo().getByRole('alert').filter({ hasText: 'Este arquivo não é um extrato de banco ou de cartão.' }).waitFor();
    await pagina.keyboard.press('Escape');
    await dialogo().waitFor({ state: 'detached' });

    const extrato = ofx([
      {
        conta: '12345-6',
        linhas: [
          ['20260302', '-152.30', 'MERCADO BOM PRECO', 'F1'],
          ['20260305', '5000.00', 'SALARIO EMPRESA', 'F2'],
          ['20260310', '-45.90', 'FARMACIA SAO JOAO', 'F3'],
        ],
      },
    ]);
    await abrir('banco.ofx', extrato);
    // Conta de extrato nunca vista: a pessoa escolhe; cartões não são oferecidos a um extrato de banco.
    const conta = campo(dialogo(), 'Importar para');
    assert.deepEqual(await conta.locator('option').allTextContents(), ['Escolha a conta...', 'Banco', 'Conta Digital', 'Carteira']);
    await conta.selectOption({ label: 'Banco' });
    await resumo().getByText('2 novos, 1 já lançado', { exact: true }).waitFor();
    const farmacia = linhaPrevia('FARMACIA SAO JOAO');
    assert.equal(await farmacia.locator('td').nth(4).textContent(), 'Já lançada');
    assert.ok(await farmacia.getByRole('checkbox').isDisabled());
    assert.ok(!(await farmacia.getByRole('checkbox').isChecked()));
    // Só categorias do tipo da linha: de saída no gasto, de entrada no salário.
    const categoriaSalario = pagina.getByLabel('Categoria de SALARIO EMPRESA');
    assert.ok((await categoriaSalario.locator('option').allTextContents()).includes('Salário'));
    assert.ok(!(await categoriaSalario.locator('option').allTextContents()).includes('Alimentação'));
    await categoriaSalario.selectOption({ label: 'Salário' });
    // Pelo teclado: da conta, o Tab chega à marca da primeira linha, e o espaço a troca.
    await conta.focus();
    await pagina.keyboard.press('Tab');
    const marcaMercado = pagina.getByLabel('Importar MERCADO BOM PRECO');
    assert.ok(await marcaMercado.evaluate((e) => e === document.activeElement));
    await pagina.keyboard.press('Space');
    assert.ok(!(await marcaMercado.isChecked()));
    await pagina.keyboard.press('Space');
    assert.ok(await marcaMercado.isChecked());
    await pagina.getByLabel('Categoria de MERCADO BOM PRECO').selectOption({ label: 'Alimentação' });
    await capturar(pagina, 'importar-banco');
    await importar('2 lançamentos importados.');

    await pagina.locator('.conteudo .tabela tbody tr', { hasText: 'MERCADO BOM PRECO' }).waitFor();
    assert.deepEqual(
      banco(
        `SELECT l.descricao, l.valor, l.tipo, c.nome AS categoria, l.id_externo FROM lancamentos l
         LEFT JOIN categorias c ON c.id = l.categoria_id WHERE l.conta_id = ${ids.banco} ORDER BY l.data`,
      ),
      [
        { descricao: 'MERCADO BOM PRECO', valor: 15230, tipo: 'saida', categoria: 'Alimentação', id_externo: 'F1' },
        { descricao: 'SALARIO EMPRESA', valor: 500000, tipo: 'entrada', categoria: 'Salário', id_externo: 'F2' },
        { descricao: 'Farmácia', valor: 4590, tipo: 'saida', categoria: null, id_externo: 'F3' },
      ],
    );

    // A conta do extrato ficou lembrada; tudo já lançado, nada a importar.
    await abrir('banco.ofx', extrato);
    await resumo().getByText('0 novos, 3 já lançados', { exact: true }).waitFor();
    assert.equal(await campo(dialogo(), 'Importar para').inputValue(), String(ids.banco));
    assert.ok(await botao('Importar', dialogo()).isDisabled());
    await pagina.keyboard.press('Escape');
    await dialogo().waitFor({ state: 'detached' });
    assert.equal(await focado(), 'Importar extrato');
    assert.equal(banco(`SELECT COUNT(*) AS n FROM lancamentos`)[0].n, 3);
  });

  test('extrato do cartão: a parcela 3/10 lança ela e as seguintes, e tudo cai na fatura escolhida', async () => {
    await secao('Contas e carteira');
    // Conta e cartão no mesmo arquivo: a pessoa escolhe o extrato do cartão.
    await abrir(
      'cartao.ofx',
      ofx([
        { conta: '12345-6', linhas: [['20260311', '-10.00', 'TARIFA', 'B9']] },
        {
          cartao: true,
          conta: '4111',
          linhas: [
            ['20260308', '-100.00', 'LOJA X 03/10', 'C1'],
            ['20260312', '-80.00', 'RESTAURANTE BOM', 'C2'],
            ['20260313', '30.00', 'ESTORNO LOJA Y', 'C3'],
          ],
        },
      ]),
    );
    await campo(dialogo(), 'Extrato').selectOption({ label: 'Cartão 4111 · 3 linhas · 01/03/2026 a 14/03/2026' });
    await campo(dialogo(), 'Importar para').selectOption({ label: 'Visa (cartão)' });
    await resumo().getByText('3 novos, 0 já lançados, 1 compra parcelada reconhecida', { exact: true }).waitFor();
    assert.equal(await linhaPrevia('LOJA X').locator('td').last().textContent(), '3/10 R$\u00a0100,00 — lança 8 parcelas futuras');
    // A fatura proposta é a da compra mais recente (13/03, fechamento 25: a que vence em abril); a
    // pessoa escolhe a de maio.
    const fatura = campo(dialogo(), 'Fatura');
    assert.equal(await fatura.inputValue(), '2026-04');
    await fatura.selectOption({ label: 'Maio/2026' });
    await capturar(pagina, 'importar-cartao');
    await importar('3 lançamentos importados e 7 parcelas futuras lançadas.');

    const doCartao = (where) =>
      banco(`SELECT descricao, tipo, valor, fatura_ref, parcela_num, parcela_total FROM lancamentos
             WHERE conta_id = ${ids.visa} AND ${where} ORDER BY fatura_ref, descricao`);
    assert.deepEqual(doCartao('id_externo IS NOT NULL'), [
      { descricao: 'ESTORNO LOJA Y', tipo: 'entrada', valor: 3000, fatura_ref: '2026-05', parcela_num: 1, parcela_total: 1 },
      { descricao: 'LOJA X', tipo: 'saida', valor: 10000, fatura_ref: '2026-05', parcela_num: 3, parcela_total: 10 },
      { descricao: 'RESTAURANTE BOM', tipo: 'saida', valor: 8000, fatura_ref: '2026-05', parcela_num: 1, parcela_total: 1 },
    ]);
    // As parcelas 1 e 2 são de faturas que o banco já recebeu antes do primeiro extrato do cartão.
    const compra = doCartao(`descricao = 'LOJA X'`);
    assert.equal(compra.length, 8);
    assert.deepEqual([compra[0].fatura_ref, compra[7].fatura_ref], ['2026-05', '2026-12']);
    // O extrato do banco, no mesmo arquivo, não entrou.
    assert.equal(banco(`SELECT COUNT(*) AS n FROM lancamentos WHERE descricao = 'TARIFA'`)[0].n, 0);
  });

  test('planilha: as colunas escolhidas ficam lembradas para a próxima importação da conta', async () => {
    await secao('Lançamentos');
    const cabecalho = 'Data;Histórico;Descrição;Valor\n';
    await abrir('marco.csv', `${cabecalho}02/03/2026;PIX ENVIADO;Padaria Pão Quente;-12,50\n04/03/2026;PIX RECEBIDO;Maria Souza;200,00\n`);
    await campo(dialogo(), 'Importar para').selectOption({ label: 'Conta Digital' });
    // Adivinhada, a descrição é o histórico; a pessoa escolhe a coluna "Descrição".
    await linhaPrevia('PIX ENVIADO').waitFor();
    const descricao = campo(dialogo(), 'Descrição');
    assert.deepEqual(await descricao.locator('option').allTextContents(), ['Data', 'Histórico', 'Descrição', 'Valor']);
    await descricao.selectOption({ label: 'Descrição' });
    await linhaPrevia('Padaria Pão Quente').waitFor();
    await resumo().getByText('2 novos, 0 já lançados', { exact: true }).waitFor();
    await importar('2 lançamentos importados.');

    await abrir('abril.csv', `${cabecalho}01/04/2026;PIX ENVIADO;Mercadinho;-30,00\n31/02/2026;PIX ENVIADO;Quebrada;-1,00\n`);
    await campo(dialogo(), 'Importar para').selectOption({ label: 'Conta Digital' });
    await linhaPrevia('Mercadinho').waitFor();
    assert.equal(await campo(dialogo(), 'Descrição').inputValue(), '2');
    await dialogo().locator('.aviso').getByText('Linha 3 ignorada: data ilegível ("31/02/2026").').waitFor();
    await importar('1 lançamento importado.');
    assert.deepEqual(
      banco(`SELECT descricao FROM lancamentos WHERE conta_id = ${ids.digital} ORDER BY data`).map((l) => l.descricao),
      ['Padaria Pão Quente', 'Maria Souza', 'Mercadinho'],
    );
  });
  test('planilha de colunas desconhecidas: a pessoa escolhe nas primeiras linhas e vê o mês importado', async () => {
    await secao('Lançamentos');
    await abrir('desconhecida.csv', 'quando;o que;quanto\n10/01/2026;CAFE DO PONTO;-3,00\n12/01/2026;PAO;-7,50\n');
    const amostra = dialogo().getByRole('table', { name: 'Primeiras linhas da planilha' });
    await amostra.getByText('CAFE DO PONTO').waitFor();
    await campo(dialogo(), 'Importar para').selectOption({ label: 'Conta Digital' });
    await campo(dialogo(), 'Data').selectOption({ label: 'quando' });
    await campo(dialogo(), 'Descrição').selectOption({ label: 'o que' });
    await campo(dialogo(), 'Valor').selectOption({ label: 'quanto' });
    await linhaPrevia('CAFE DO PONTO').waitFor();
    await resumo().getByText('2 novos, 0 já lançados', { exact: true }).waitFor();
    await importar('2 lançamentos importados.');
    // Lançamentos foi para janeiro, o mês da linha mais recente do arquivo.
    await pagina.locator('.conteudo .tabela tbody tr', { hasText: 'CAFE DO PONTO' }).waitFor();
    assert.deepEqual(banco(`SELECT valor, data FROM lancamentos WHERE descricao = 'PAO'`), [{ valor: 750, data: '2026-01-12' }]);
  });

  test('fatura em planilha com compras positivas: os sinais trocados e o pagamento da fatura anterior', async () => {
    await secao('Lançamentos');
    await abrir(
      'nubank.csv',
      'date,category,title,amount\n2026-03-02,restaurante,Padaria Doce,12.50\n2026-03-03,transporte,Uber Viagem,23.90\n' +
        '2026-03-05,,Pagamento recebido,-500.00\n2026-03-06,casa,Sofa Parcela 2/5,199.00\n',
    );
    await dialogo().getByText('Compras positivas no arquivo', { exact: false }).waitFor();
    await campo(dialogo(), 'Importar para').selectOption({ label: 'Visa (cartão)' });
    await resumo().getByText('3 novos, 0 já lançados, 1 compra parcelada reconhecida, 1 pagamento da fatura anterior', { exact: true }).waitFor();
    assert.equal(await linhaPrevia('Padaria Doce').locator('td').nth(3).textContent(), '-R$\u00a012,50');
    assert.equal(await linhaPrevia('Pagamento recebido').locator('td').nth(4).textContent(), 'Paga a fatura anterior');
    // A pessoa discorda e volta aos sinais do arquivo; depois desfaz.
    await botao('Inverter sinais', dialogo()).click();
    await dialogo().getByText('Compras positivas no arquivo', { exact: false }).waitFor({ state: 'detached' });
    await botao('Inverter sinais', dialogo()).click();
    await dialogo().getByText('Compras positivas no arquivo', { exact: false }).waitFor();
    await campo(dialogo(), 'Importar para').selectOption({ label: 'Visa (cartão)' });
    await campo(dialogo(), 'Pagamento da fatura anterior saiu de').selectOption({ label: 'Banco' });
    await importar('4 lançamentos importados e 3 parcelas futuras lançadas.');
    assert.deepEqual(
      banco(`SELECT tipo, valor, conta_id, fatura_ref, parcela_num FROM lancamentos
             WHERE descricao IN ('Padaria Doce', 'Sofa', 'Pagamento da fatura 03/2026') ORDER BY id`),
      [
        { tipo: 'saida', valor: 1250, conta_id: ids.visa, fatura_ref: '2026-04', parcela_num: 1 },
        { tipo: 'transferencia', valor: 50000, conta_id: ids.banco, fatura_ref: '2026-03', parcela_num: 1 },
        { tipo: 'saida', valor: 19900, conta_id: ids.visa, fatura_ref: '2026-04', parcela_num: 2 },
        { tipo: 'saida', valor: 19900, conta_id: ids.visa, fatura_ref: '2026-05', parcela_num: 3 },
        { tipo: 'saida', valor: 19900, conta_id: ids.visa, fatura_ref: '2026-06', parcela_num: 4 },
        { tipo: 'saida', valor: 19900, conta_id: ids.visa, fatura_ref: '2026-07', parcela_num: 5 },
      ],
    );
  });
});
