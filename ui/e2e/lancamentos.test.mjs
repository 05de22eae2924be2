// Lançamentos e Início como uma pessoa os usa, no Chromium contra o executável real, com uma
// pasta de dados nova e "hoje" em 15/03/2026 na página.
import assert from 'node:assert/strict';
import { mkdir, rmdir } from 'node:fs/promises';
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

describe('lançamentos e início', () => {
  let programa;
  let navegador;
  let pagina;
  let botao, secao;
  const ids = {};

  const dialogo = (nome) => pagina.getByRole('dialog', { name: nome });
  const linhas = () => pagina.locator('.conteudo .tabela tbody tr');
  const linha = (texto) => linhas().filter({ hasText: texto });
  const banco = (sql) => linhasDoBanco(programa.dados, sql);
  const rodape = () => pagina.locator('.conteudo .tabela tfoot').textContent();

  // Abre o diálogo pelo botão, preenche e salva com Enter; espera o diálogo fechar.
  async function lancar(aba, { valor, descricao, conta, destino, categoria, parcelas }) {
    await botao('+ Saída').click();
    if (aba !== 'Saída') await botao(aba, pagina.getByRole('dialog')).click();
    await campo(pagina, 'Valor (R$)').fill(valor);
    if (conta) await pagina.getByRole('dialog').getByLabel(/^(Pago com|Entra em|Sai de)$/).selectOption({ label: conta });
    if (destino) await campo(pagina, 'Vai para').selectOption({ label: destino });
    if (categoria) await campo(pagina, 'Categoria').selectOption({ label: categoria });
    if (parcelas) await campo(pagina, 'Parcelas').fill(parcelas);
    await campo(pagina, 'Descrição').fill(descricao);
    await campo(pagina, 'Descrição').press('Enter');
    await pagina.getByRole('dialog').waitFor({ state: 'detached' });
  }

  before(async () => {
    programa = await iniciarPrograma();
    // O cadastro deixa a pessoa como usuário atual: as contas entram pela ponte antes da página.
    await chamarPonte(programa.url, 'auth_cadastrar', { nome: 'Ana Souza', login: 'ana', senha: 'segredo1' });
    const conta = (c) => chamarPonte(programa.url, 'conta_salvar', { c: { saldo_inicial: 0, limite: 0, cor: '#2563eb', ativa: true, ...c } });
    ids.banco = await conta({ nome: 'Banco', tipo: 'banco', saldo_inicial: 100000 });
    ids.azul = await conta({ nome: 'Azul', tipo: 'cartao', limite: 500000, dia_fechamento: 25, dia_vencimento: 5 });
    ids.roxo = await conta({ nome: 'Roxo', tipo: 'cartao', limite: 500000, dia_fechamento: 10, dia_vencimento: 5 });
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

  test('Início de uma pessoa nova: saldos das contas, nada no mês e os atalhos', async () => {
    await pagina.locator('h1', { hasText: 'Início' }).waitFor();
    await pagina.getByText('Nenhum lançamento neste mês. Clique em “+ Saída” ou “+ Entrada” para começar.').waitFor();
    const indicador = (rotulo) => pagina.locator('.indicador', { hasText: rotulo }).locator('.valor').textContent();
    // As contas chegam pela moldura, à parte das consultas do mês: espera o saldo aparecer.
    await pagina.locator('.indicador', { hasText: 'Saldo em contas hoje' }).getByText(R('R$ 1.000,00')).waitFor();
    assert.equal(await indicador('Resultado do mês'), R('R$ 0,00'));
    await pagina.getByText('Sem gastos neste mês.').waitFor();
    await botao('Transferir entre contas').click();
    await dialogo('Nova transferência').waitFor();
    await pagina.keyboard.press('Escape');
    await botao('Ver faturas do cartão').click();
    await pagina.locator('h1', { hasText: 'Cartões de crédito' }).waitFor();
    await secao('Início');
  });

  test('compra de R$ 100,00 em 10x no cartão: rótulos, dica, dez parcelas em dez faturas', async () => {
    await botao('+ Saída').click();
    const d = dialogo('Nova saída');
    await campo(pagina, 'Valor (R$)').fill('100,00');
    await campo(pagina, 'Pago com').selectOption({ label: 'Azul (cartão)' });
    await campo(pagina, 'Data da compra').waitFor();
    await campo(pagina, 'Parcelas').fill('10');
    await campo(pagina, 'Valor total da compra (R$)').waitFor();
    await d.getByText(R('10x de R$ 10,00')).waitFor();
    await campo(pagina, 'Descrição').fill('Geladeira');
    await capturar(pagina, 'dialogo-parcelado');
    await campo(pagina, 'Descrição').press('Enter');
    await d.waitFor({ state: 'detached' });

    const gravadas = banco("SELECT valor, data, fatura_ref, parcela_num FROM lancamentos WHERE descricao = 'Geladeira' ORDER BY parcela_num");
    assert.equal(gravadas.length, 10);
    assert.equal(gravadas.reduce((s, p) => s + p.valor, 0), 10000);
    assert.deepEqual(gravadas.map((p) => p.fatura_ref), ['2026-04', '2026-05', '2026-06', '2026-07', '2026-08', '2026-09', '2026-10', '2026-11', '2026-12', '2027-01']);
    const indicador = (rotulo) => pagina.locator('.indicador', { hasText: rotulo }).locator('.valor').textContent();
    await pagina.locator('.indicador', { hasText: 'Saídas do mês' }).getByText(R('R$ 10,00')).waitFor();
    assert.equal(await indicador('Resultado do mês'), R('-R$ 10,00'));
    await linha('Geladeira (1/10)').waitFor();
    await pagina.locator('.paineis-inicio').getByText(R('R$ 100,00')).first().waitFor();
  });

  test('uma transferência: valor simples sem filtro e fora dos totais; com sinal vista de cada lado', async () => {
    await secao('Lançamentos');
    await lancar('Transferência', { valor: '50', descricao: 'Saque', conta: 'Banco', destino: 'Carteira' });
    const valor = () => linha('Saque').locator('td').nth(4);
    await linha('Saque').waitFor();
    assert.equal(await valor().textContent(), R('R$ 50,00'));
    assert.doesNotMatch(await valor().getAttribute('class'), /pos|neg/);
    const SEP = ' \u00a0·\u00a0 ';
    assert.equal(await rodape(), `Entradas ${R('R$ 0,00')}${SEP}Saídas ${R('R$ 10,00')}${SEP}Resultado${R('-R$ 10,00')}`);

    await campo(pagina, 'Conta').selectOption({ label: 'Banco' });
    await pagina.locator('.conteudo .tabela tfoot', { hasText: R('Saídas R$ 50,00') }).waitFor();
    assert.equal(await valor().textContent(), R('-R$ 50,00'));
    assert.match(await valor().getAttribute('class'), /neg/);
    await campo(pagina, 'Conta').selectOption({ label: 'Carteira' });
    await pagina.locator('.conteudo .tabela tfoot', { hasText: R('Entradas R$ 50,00') }).waitFor();
    assert.equal(await valor().textContent(), R('R$ 50,00'));
    assert.match(await valor().getAttribute('class'), /pos/);
    await campo(pagina, 'Conta').selectOption({ label: 'Todas as contas' });
  });

  test('a busca filtra a cada tecla e o resto dos filtros combina com ela', async () => {
    await campo(pagina, 'Buscar descrição').pressSequentially('gela');
    await linhas().filter({ hasText: 'Saque' }).waitFor({ state: 'detached' });
    assert.equal(await linhas().count(), 1);
    await campo(pagina, 'Buscar descrição').fill('nada disso');
    await pagina.getByText('Nenhum lançamento neste período.').waitFor();
    await campo(pagina, 'Buscar descrição').fill('');
    await linha('Saque').waitFor();
  });

  test('duplicar abre um novo diálogo com os dados, a data de hoje e o aviso', async () => {
    await botao('Duplicar', linha('Saque')).click();
    const d = dialogo('Duplicar lançamento');
    await d.getByText('Confira os dados e clique em Salvar para criar a cópia.').waitFor();
    assert.equal(await campo(pagina, 'Valor (R$)').inputValue(), '50,00');
    assert.equal(await campo(pagina, 'Data').inputValue(), '2026-03-15');
    await botao('Salvar', d).click();
    await d.waitFor({ state: 'detached' });
    await linha('Saque').nth(1).waitFor();
    assert.equal(banco("SELECT id FROM lancamentos WHERE descricao = 'Saque'").length, 2);
  });

  test('trocar o cartão de uma parcela pergunta antes e recalcula as faturas de todas', async () => {
    await linha('Geladeira (1/10)').click();
    const d = dialogo('Editar lançamento');
    await d.getByText('Você está editando a parcela 1 de 10.', { exact: false }).waitFor();
    await campo(pagina, 'Pago com').selectOption({ label: 'Roxo (cartão)' });
    await botao('Salvar', d).click();
    const pergunta = dialogo('Trocar forma de pagamento');
    await pergunta.getByText('Esta é uma compra parcelada em 10x.', { exact: false }).waitFor();
    await botao('Sim', pergunta).click();
    await d.waitFor({ state: 'detached' });
    const gravadas = banco("SELECT DISTINCT conta_id, fatura_ref FROM lancamentos WHERE descricao = 'Geladeira' ORDER BY fatura_ref");
    assert.deepEqual(new Set(gravadas.map((g) => g.conta_id)), new Set([ids.roxo]));
    // Fecha no dia 10 e vence no 5: a compra do dia 15 cai na fatura de maio.
    assert.equal(gravadas[0].fatura_ref, '2026-05');
  });

  test('excluir uma parcela: Cancelar e Sim apaga só ela; Sim na primeira pergunta apaga todas', async () => {
    const perguntar = async (titulo, resposta) => {
      const caixa = dialogo(titulo);
      await caixa.waitFor();
      await botao(resposta, caixa).click();
      await caixa.waitFor({ state: 'detached' });
    };
    await botao('Excluir', linha('Geladeira (1/10)')).click();
    await perguntar('Excluir parcelas', 'Cancelar');
    await perguntar('Confirmar', 'Cancelar');
    assert.equal(banco("SELECT id FROM lancamentos WHERE descricao = 'Geladeira'").length, 10);

    await botao('Excluir', linha('Geladeira (1/10)')).click();
    await perguntar('Excluir parcelas', 'Cancelar');
    await perguntar('Confirmar', 'Sim');
    await linha('Geladeira').waitFor({ state: 'detached' });
    assert.equal(banco("SELECT id FROM lancamentos WHERE descricao = 'Geladeira'").length, 9);

    await pagina.getByTitle('Próximo mês').click();
    await botao('Excluir', linha('Geladeira (2/10)')).click();
    await perguntar('Excluir parcelas', 'Sim');
    await linha('Geladeira').waitFor({ state: 'detached' });
    assert.equal(banco("SELECT id FROM lancamentos WHERE descricao = 'Geladeira'").length, 0);
    await pagina.getByTitle('Mês anterior').click();
  });

  test('o CSV do mês sai com BOM, ";" e a transferência positiva sem filtro de conta', async () => {
    await lancar('Entrada', { valor: '1.234,56', descricao: 'Salário; março', conta: 'Banco' });
    // A lista volta do programa depois do diálogo: exporta só quando a entrada já está nela.
    await linha('Salário; março').waitFor();
    await botao('Exportar Excel (CSV)').click();
    const seletor = dialogo('Salvar arquivo');
    const arquivo = path.join(programa.dados, 'lancamentos-2026-03.csv');
    assert.equal(await campo(pagina, 'Arquivo').inputValue(), arquivo);
    await botao('Salvar', seletor).click();
    await seletor.waitFor({ state: 'detached' });
    const texto = await lerGravado(arquivo);
    assert.ok(texto.startsWith('\ufeffData;Descrição;Tipo;Categoria;Conta;Conta destino;Valor\r\n'));
    const linhasCsv = texto.slice(1).split('\r\n');
    assert.equal(linhasCsv.length, 4);
    assert.ok(linhasCsv.includes('15/03/2026;"Salário; março";entrada;;Banco;;1234,56'));
    assert.equal(linhasCsv.filter((l) => l === '15/03/2026;Saque;transferencia;;Banco;Carteira;50,00').length, 2);
  });

  test('o que a página recusa não chega ao programa; a recusa do programa mantém o que foi digitado', async () => {
    const antes = banco('SELECT COUNT(*) AS n FROM lancamentos')[0].n;
    await botao('+ Saída').click();
    // O título muda com a aba: o diálogo é achado pelo papel.
    const d = pagina.getByRole('dialog');
    for (const valor of ['', '0', '0,00']) {
      await campo(pagina, 'Valor (R$)').fill(valor);
      await botao('Salvar', d).click();
      await d.getByRole('alert').filter({ hasText: 'Informe um valor válido.' }).waitFor();
    }
    await campo(pagina, 'Valor (R$)').fill('10');
    for (const parcelas of ['0', '121', '2.5']) {
      await campo(pagina, 'Parcelas').fill(parcelas);
      await botao('Salvar', d).click();
      assert.equal(await campo(pagina, 'Parcelas').evaluate((el) => el.validity.valid), false);
    }
    await campo(pagina, 'Parcelas').fill('1');
    await campo(pagina, 'Data').fill('');
    await botao('Salvar', d).click();
    assert.equal(await campo(pagina, 'Data').evaluate((el) => el.validationMessage !== ''), true);
    assert.equal(banco('SELECT COUNT(*) AS n FROM lancamentos')[0].n, antes);

    await campo(pagina, 'Data').fill('2026-03-15');
    await botao('Transferência', d).click();
    // Longa, mas dentro do limite da descrição (300 caracteres).
    const longa = `<script>alert(1)</script> "aspas" ${'x'.repeat(200)} 🎉 مرحبا`;
    await campo(pagina, 'Descrição').fill(longa);
    await botao('Salvar', d).click();
    await pagina.getByRole('dialog').getByRole('alert').filter({ hasText: 'Escolha a conta de destino.' }).waitFor();
    assert.equal(await campo(pagina, 'Descrição').inputValue(), longa);
    await campo(pagina, 'Vai para').selectOption({ label: 'Carteira' });
    await campo(pagina, 'Descrição').press('Enter');
    await pagina.getByRole('dialog').waitFor({ state: 'detached' });
    // O texto aparece como texto, em até duas linhas, e o valor continua à vista.
    const rotulo = linhas().locator('.rotulo-lanc', { hasText: '<script>' });
    await rotulo.waitFor();
    assert.equal(await pagina.locator('.conteudo script').count(), 0);
    const valor = linha('<script>').locator('td').nth(4);
    const [caixaValor, caixaTabela] = await Promise.all([valor.boundingBox(), pagina.locator('.conteudo .tabela').boundingBox()]);
    assert.ok(caixaValor.x + caixaValor.width <= caixaTabela.x + caixaTabela.width);
    await capturar(pagina, 'lancamentos-texto-longo');
  });

  test('Início depois das mudanças: contas fixas do mês com "Lançar" e o aviso de tudo lançado', async () => {
    await chamarPonte(programa.url, 'recorrencia_salvar', {
      r: { tipo: 'saida', conta_id: ids.banco, descricao: 'Internet', valor: 9990, dia: 31, ativa: true },
    });
    await secao('Início');
    const fixas = pagina.locator('.painel', { hasText: 'Contas fixas deste mês' });
    await fixas.getByText('Internet').waitFor();
    assert.equal(await fixas.getByText('31/03').count(), 1);
    await botao('Lançar', fixas).click();
    const d = dialogo('Lançar conta fixa');
    await d.getByText('Confira o valor deste mês (luz, água etc. mudam) e clique em Salvar.').waitFor();
    assert.equal(await campo(pagina, 'Data').inputValue(), '2026-03-31');
    await campo(pagina, 'Valor (R$)').fill('105,00');
    await campo(pagina, 'Valor (R$)').press('Enter');
    await d.waitFor({ state: 'detached' });
    await fixas.getByText('Tudo lançado neste mês. ✓').waitFor();
    await fixas.getByText(R('✓ Lançada R$ 105,00')).waitFor();
    assert.deepEqual(banco("SELECT recorrencia_ref, valor FROM lancamentos WHERE descricao = 'Internet'"), [
      { recorrencia_ref: '2026-03', valor: 10500 },
    ]);
    await pagina.getByTitle('Próximo mês').click();
    await botao('Lançar', fixas).waitFor();
    await capturar(pagina, 'inicio');
  });

  test('relatórios: fluxo do ano com a planilha, período "Este ano" e o patrimônio', async () => {
    await secao('Relatórios');
    const marco = pagina.locator('.tabela tbody tr', { hasText: 'Março' });
    await marco.getByText(R('R$ 1.234,56')).waitFor();
    // Março é o único mês com entrada (o salário) e é o maior valor do ano: a barra dele chega a 186.
    const alturas = await pagina.locator('svg.grafico rect').evaluateAll((rs) => rs.map((r) => Number(r.getAttribute('height'))));
    assert.equal(alturas.length, 24);
    assert.equal(alturas[4], 186);
    assert.deepEqual([alturas[0], alturas[1], alturas[2], alturas[3]], [0, 0, 0, 0]);
    assert.ok(alturas[5] > 0 && alturas[5] < 186);
    await botao('Exportar Excel (CSV)').click();
    await botao('Salvar', dialogo('Salvar arquivo')).click();
    await dialogo('Salvar arquivo').waitFor({ state: 'detached' });
    const fluxo = (await lerGravado(path.join(programa.dados, 'fluxo-de-caixa-2026.csv'))).slice(1).split('\r\n');
    assert.equal(fluxo.length, 14);
    assert.match(fluxo[3], /^Março;1234,56;/);
    assert.match(fluxo[13], /^Total;1234,56;.*;$/);

    await botao('Por categoria').click();
    await botao('Este ano').click();
    assert.equal(await pagina.getByLabel('Início').inputValue(), '2026-01-01');
    assert.equal(await pagina.getByLabel('Fim').inputValue(), '2026-03-15');
    await botao('Entradas', pagina.locator('.filtros')).click();
    const total = pagina.locator('.total-periodo');
    await total.getByText(R('R$ 1.234,56')).waitFor();
    await pagina.getByLabel('Fim').fill('');
    await pagina.waitForTimeout(300);
    assert.equal(await total.count(), 1);

    await botao('Saldo por conta').click();
    await pagina.locator('.indicador', { hasText: 'Patrimônio líquido' }).waitFor();
    await pagina.getByRole('heading', { name: /^Posição em \d{2}\/\d{2}\/\d{4}$/ }).waitFor();
    await capturar(pagina, 'relatorios');

    // Impresso, mesmo no modo escuro: sem a lateral, as abas e os botões, em cores claras.
    await pagina.evaluate(() => (document.documentElement.dataset.modo = 'escuro'));
    await pagina.emulateMedia({ media: 'print' });
    const impresso = await pagina.evaluate(() => ({
      lateral: getComputedStyle(document.querySelector('.lateral')).display,
      abas: getComputedStyle(document.querySelector('.conteudo > .abas')).display,
      fundo: getComputedStyle(document.body).backgroundColor,
      painel: getComputedStyle(document.querySelector('.painel')).backgroundColor,
    }));
    assert.deepEqual(impresso, { lateral: 'none', abas: 'none', fundo: 'rgb(255, 255, 255)', painel: 'rgb(255, 255, 255)' });
    await pagina.emulateMedia({ media: 'screen' });
    await pagina.evaluate(() => (document.documentElement.dataset.modo = 'claro'));
  });

  test('backup automático que falha: aviso com o texto e "Ajustar" leva às Configurações', async () => {
    const pasta = path.join(programa.dados, 'backups');
    await mkdir(pasta);
    await chamarPonte(programa.url, 'backup_definir_pasta', { pasta });
    await rmdir(pasta);
    await pagina.reload();
    await entrarPelaTela(pagina);
    const aviso = pagina.locator('.aviso', { hasText: 'Backup automático não realizado: ' });
    await aviso.getByText(pasta, { exact: false }).waitFor();
    await botao('Ajustar', aviso).click();
    await pagina.locator('h1', { hasText: 'Configurações' }).waitFor();
    assert.equal(await aviso.count(), 0);
  });
});
