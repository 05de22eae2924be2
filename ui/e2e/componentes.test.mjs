// Componentes compartilhados e serviços de plataforma do navegador, no Chromium, contra o
// executável real (o CSV é gravado de verdade pelo comando salvar_texto).
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { abrirChromium, abrirVitrine, campo, capturar, iniciarPrograma, novaPagina } from './apoio.mjs';

describe('componentes compartilhados', () => {
  let programa;
  let navegador;
  let pagina;

  const saida = (id) => pagina.locator(`#${id}`).textContent();
  const botao = (nome) => pagina.getByRole('button', { name: nome, exact: true });
  const dialogo = () => pagina.getByRole('dialog');

  before(async () => {
    programa = await iniciarPrograma();
    navegador = await abrirChromium();
    pagina = await novaPagina(await navegador.newContext({ viewport: { width: 1200, height: 780 } }));
    await abrirVitrine(pagina, programa.url);
  });

  after(async () => {
    await navegador?.close();
    await programa?.encerrar();
  });

  test('a entrada de dinheiro filtra o texto e fica vermelha enquanto ele não é um valor', async () => {
    const entrada = campo(pagina, 'Valor');
    const borda = () => entrada.evaluate((el) => getComputedStyle(el).borderTopColor);
    assert.equal(await entrada.getAttribute('placeholder'), '0,00');
    assert.equal(await entrada.getAttribute('inputmode'), 'decimal');
    await entrada.pressSequentially('12,5');
    const normal = await borda();
    assert.notEqual(normal, 'rgb(220, 38, 38)');

    await entrada.fill('');
    await entrada.pressSequentially('R$ 1.234.567');
    assert.equal(await entrada.inputValue(), '1.234.567');
    assert.equal(await borda(), 'rgb(220, 38, 38)');
    await entrada.pressSequentially(',0a');
    assert.equal(await entrada.inputValue(), '1.234.567,0');
    assert.equal(await borda(), normal);
  });

  test('o seletor de mês anda para trás e para frente atravessando o ano', async () => {
    const rotulo = () => pagina.locator('.seletor-mes span').textContent();
    assert.equal(await rotulo(), 'Janeiro de 2026');
    await pagina.getByTitle('Mês anterior').click();
    assert.equal(await rotulo(), 'Dezembro de 2025');
    await pagina.getByTitle('Próximo mês').click();
    await pagina.getByTitle('Próximo mês').click();
    assert.equal(await rotulo(), 'Fevereiro de 2026');
  });

  test('o seletor de cor mostra a paleta e marca a escolhida', async () => {
    const botoes = pagina.locator('.seletor-cor button');
    assert.equal(await botoes.count(), 12);
    await botoes.nth(2).click();
    assert.equal(await saida('cor'), '#dc2626');
    const larguras = await botoes.evaluateAll((bs) => bs.map((b) => getComputedStyle(b).borderTopWidth));
    assert.deepEqual(larguras.filter((l) => l === '3px').length, 1);
    assert.equal(larguras[2], '3px');
  });

  test('o diálogo fecha pelo ×, pelo Escape e pelo fundo, mas não por um clique dentro dele', async () => {
    await botao('Abrir diálogo').click();
    await botao('×').click();
    assert.equal(await saida('fechamentos'), '1');

    await botao('Abrir diálogo').click();
    await pagina.keyboard.press('Escape');
    assert.equal(await saida('fechamentos'), '2');

    await botao('Abrir diálogo').click();
    await pagina.locator('.modal-corpo').click();
    assert.equal(await dialogo().count(), 1);
    await pagina.locator('.fundo-modal').click({ position: { x: 10, y: 10 } });
    assert.equal(await saida('fechamentos'), '3');
    assert.equal(await dialogo().count(), 0);
  });

  test('o formulário do diálogo só é enviado quando os controles aceitam os valores', async () => {
    await botao('Abrir diálogo').click();
    const rodape = await pagina.locator('.modal-rodape button').allTextContents();
    assert.deepEqual(rodape, ['Cancelar', 'Salvar']);

    await botao('Salvar').click();
    assert.equal(await saida('envios'), '0');
    await campo(pagina, 'Nome').fill('Nubank');
    await campo(pagina, 'Dia').fill('40');
    await botao('Salvar').click();
    assert.equal(await saida('envios'), '0');
    await campo(pagina, 'Dia').fill('10');
    await campo(pagina, 'Dia').press('Enter');
    assert.equal(await saida('envios'), '1');
    await botao('Cancelar').click();
    assert.equal(await dialogo().count(), 0);
  });

  test('a confirmação só diz sim para "Sim"; fechar a caixa de qualquer outro jeito é não', async () => {
    const perguntar = async (responder) => {
      await botao('Perguntar').click();
      const caixa = dialogo();
      await caixa.waitFor();
      assert.equal(await caixa.locator('h2').textContent(), 'Confirmar');
      assert.equal(await caixa.locator('.texto-mensagem').textContent(), 'Excluir a conta Nubank?');
      assert.deepEqual(await caixa.locator('.modal-rodape button').allTextContents(), ['Sim', 'Cancelar']);
      assert.equal(await pagina.evaluate(() => document.activeElement.textContent), 'Sim');
      await responder();
      await caixa.waitFor({ state: 'detached' });
      return saida('resposta');
    };
    const capturarESim = async () => {
      await capturar(pagina, 'caixa-confirmar');
      await botao('Sim').click();
    };
    assert.equal(await perguntar(capturarESim), 'true');
    assert.equal(await perguntar(() => botao('Cancelar').click()), 'false');
    assert.equal(await perguntar(() => botao('×').click()), 'false');
    assert.equal(await perguntar(() => pagina.keyboard.press('Escape')), 'false');
  });

  test('o CSV pergunta onde salvar, propõe a pasta de documentos e grava o arquivo', async () => {
    const esperado = path.join(programa.dados, 'lancamentos-2026-03.csv');
    await botao('Exportar').click();
    await dialogo().waitFor();
    assert.equal(await dialogo().locator('h2').textContent(), 'Salvar arquivo');
    assert.equal(await campo(pagina, 'Arquivo').inputValue(), esperado);
    assert.equal(await pagina.evaluate(() => document.activeElement.value), esperado);
    await dialogo().getByText('Planilha CSV (*.csv)').waitFor();
    await capturar(pagina, 'seletor-salvar');
    await botao('Cancelar').click();
    await pagina.locator('#resposta', { hasText: 'false' }).waitFor();
    await assert.rejects(readFile(esperado));

    await botao('Exportar').click();
    await botao('Salvar').click();
    await pagina.locator('#resposta', { hasText: 'true' }).waitFor();
    const bytes = await readFile(esperado, 'utf8');
    assert.equal(bytes, '\ufeffDescrição;Valor\r\n"Mercado; feira";123,45\r\n"Pão ""francês""";-5,00');
  });

  test('os seletores de arquivo e de pasta propõem a pasta de documentos e devolvem o caminho', async () => {
    await botao('Abrir arquivo').click();
    assert.equal(await dialogo().locator('h2').textContent(), 'Restaurar backup');
    assert.equal(await campo(pagina, 'Arquivo').inputValue(), `${programa.dados}/`);
    await dialogo().getByText('Backup do Marvu (*.db)').waitFor();
    await campo(pagina, 'Arquivo').fill(`${programa.dados}/copia.db`);
    await botao('Abrir').click();
    await pagina.locator('#resposta', { hasText: `${programa.dados}/copia.db` }).waitFor();

    await botao('Escolher pasta').click();
    assert.equal(await dialogo().locator('h2').textContent(), 'Pasta dos backups');
    assert.equal(await campo(pagina, 'Pasta').inputValue(), `${programa.dados}/`);
    await botao('Selecionar').click();
    await pagina.locator('#resposta', { hasText: new RegExp(`^${programa.dados}/$`) }).waitFor();

    await botao('Escolher pasta').click();
    await pagina.keyboard.press('Escape');
    await pagina.locator('#resposta', { hasText: /^null$/ }).waitFor();
  });

  test('uma falha do comando de gravação chega como texto à tela', async () => {
    await botao('Exportar').click();
    await campo(pagina, 'Arquivo').fill('/pasta/que/nao/existe/x.csv');
    await botao('Salvar').click();
    await pagina.locator('#resposta', { hasText: 'erro: ' }).waitFor();
    assert.match(await saida('resposta'), /^erro: No such file or directory \(os error 2\)$/);
  });
});
