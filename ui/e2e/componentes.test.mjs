// Componentes compartilhados e serviços de plataforma do navegador, no Chromium, contra o
// executável real (o CSV é gravado de verdade pelo comando salvar_texto).
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  abrirChromium,
  abrirVitrine,
  campo,
  chamarPonte,
  capturar,
  contraste,
  controles,
  corDaPaleta,
  iniciarPrograma,
  novaPagina,
} from './apoio.mjs';

describe('componentes compartilhados', () => {
  let programa;
  let navegador;
  let pagina;
  let botao, dialogo;

  const saida = (id) => pagina.locator(`#${id}`).textContent();
  // Texto do elemento com o foco: o rótulo de um campo, o texto de um botão.
  const focado = () =>
    pagina.evaluate(() => document.activeElement.labels?.[0]?.textContent ?? document.activeElement.textContent);
  const rotuloFocado = () =>
    pagina.evaluate(() => document.activeElement?.closest('.campo')?.querySelector('label')?.textContent ?? null);

  before(async () => {
    programa = await iniciarPrograma();
    // A planilha só é gravada para alguém conectado: o cadastro já conecta.
    await chamarPonte(programa.url, 'auth_cadastrar', { nome: 'Ana', login: 'ana', senha: 'abcd' });
    navegador = await abrirChromium();
    pagina = await novaPagina(await navegador.newContext({ viewport: { width: 1200, height: 780 } }));
    ({ botao, dialogo } = controles(pagina));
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

  test('o rótulo de cada campo dá nome ao seu controle e um clique nele leva o foco ao controle', async () => {
    assert.equal(await pagina.getByRole('textbox', { name: 'Valor', exact: true }).count(), 1);
    const cores = pagina.getByRole('group', { name: 'Cor', exact: true });
    assert.equal(await cores.getByRole('button').count(), 12);
    await pagina.locator('label', { hasText: /^Valor$/ }).click();
    assert.equal(await rotuloFocado(), 'Valor');

    await botao('Abrir diálogo').click();
    assert.equal(await pagina.getByRole('textbox', { name: 'Nome', exact: true }).count(), 1);
    assert.equal(await pagina.getByRole('spinbutton', { name: 'Dia', exact: true }).count(), 1);
    await pagina.locator('label', { hasText: /^Dia$/ }).click();
    assert.equal(await rotuloFocado(), 'Dia');
    // Os ids gerados não se repetem entre os campos da página e os do diálogo.
    const ids = await pagina.locator('.campo label').evaluateAll((ls) => ls.map((l) => l.htmlFor));
    assert.equal(new Set(ids).size, ids.length);
    await botao('Cancelar').click();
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
    assert.equal(await saida('fechamentos'), '2');

    await botao('Abrir diálogo').click();
    await pagina.keyboard.press('Escape');
    assert.equal(await saida('fechamentos'), '3');

    await botao('Abrir diálogo').click();
    await pagina.locator('.modal-corpo').click();
    assert.equal(await dialogo().count(), 1);
    await pagina.locator('.fundo-modal').click({ position: { x: 10, y: 10 } });
    assert.equal(await saida('fechamentos'), '4');
    assert.equal(await dialogo().count(), 0);
  });

  test('o diálogo se apresenta pelo título, prende o Tab dentro dele e devolve o foco a quem o abriu', async () => {
    await botao('Abrir diálogo').focus();
    await pagina.keyboard.press('Enter');
    const caixa = pagina.getByRole('dialog', { name: 'Nova conta', exact: true });
    await caixa.waitFor();
    assert.equal(await caixa.getAttribute('aria-modal'), 'true');
    assert.equal(await caixa.evaluate((c) => c.contains(document.activeElement)), true);

    const ordem = [];
    for (let i = 0; i < 6; i++) {
      await pagina.keyboard.press('Tab');
      ordem.push(await focado());
    }
    assert.deepEqual(ordem, ['×', 'Nome', 'Dia', 'Cancelar', 'Salvar', '×']);
    await pagina.keyboard.press('Shift+Tab');
    assert.equal(await focado(), 'Salvar');
    await pagina.keyboard.press('Shift+Tab');
    assert.equal(await focado(), 'Cancelar');

    await pagina.keyboard.press('Escape');
    await caixa.waitFor({ state: 'detached' });
    assert.equal(await focado(), 'Abrir diálogo');

    await botao('Abrir diálogo').click();
    await botao('Cancelar').click();
    assert.equal(await focado(), 'Abrir diálogo');
  });

  test('o formulário do diálogo só é enviado quando os controles aceitam os valores', async () => {
    await botao('Abrir diálogo').click();
    const rodape = await pagina.locator('.modal-rodape button').allTextContents();
    assert.deepEqual(rodape, ['Cancelar', 'Salvar']);

    const dica = (rotulo) => campo(pagina, rotulo).evaluate((el) => el.validationMessage);
    await botao('Salvar').click();
    assert.equal(await saida('envios'), '0');
    assert.equal(await dica('Nome'), 'Preencha este campo.');
    assert.equal(await rotuloFocado(), 'Nome');
    await campo(pagina, 'Nome').fill('Nubank');
    assert.equal(await dica('Nome'), '');
    await campo(pagina, 'Dia').fill('40');
    await botao('Salvar').click();
    assert.equal(await saida('envios'), '0');
    assert.equal(await dica('Dia'), 'O valor pode ser no máximo 31.');
    await campo(pagina, 'Dia').fill('0');
    assert.equal(await dica('Dia'), 'O valor precisa ser pelo menos 1.');
    await campo(pagina, 'Dia').fill('10');
    await campo(pagina, 'Dia').press('Enter');
    assert.equal(await saida('envios'), '1');
    assert.equal(await dica('Dia'), '');
    await botao('Cancelar').click();
    assert.equal(await dialogo().count(), 0);
  });

  test('a confirmação abre com o foco em "Cancelar" e só diz sim para "Sim"; fechar de outro jeito é não', async () => {
    const perguntar = async (responder) => {
      await botao('Perguntar').click();
      const caixa = dialogo();
      await caixa.waitFor();
      assert.equal(await caixa.locator('h2').textContent(), 'Confirmar');
      assert.equal(await caixa.locator('.texto-mensagem').textContent(), 'Excluir a conta Nubank?');
      assert.deepEqual(await caixa.locator('.modal-rodape button').allTextContents(), ['Sim', 'Cancelar']);
      assert.equal(await focado(), 'Cancelar');
      await responder();
      await caixa.waitFor({ state: 'detached' });
      assert.equal(await focado(), 'Perguntar');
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
    assert.equal(await perguntar(() => pagina.keyboard.press('Enter')), 'false');
    assert.equal(await perguntar(() => pagina.keyboard.press('Space')), 'false');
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

  test('sem o programa do outro lado, ou com uma resposta que não é dele, a falha chega em português', async () => {
    const exportar = async () => {
      await botao('Limpar').click();
      await botao('Exportar').click();
      await botao('Salvar').click();
      await pagina.locator('#resposta', { hasText: 'erro: ' }).waitFor();
      return saida('resposta');
    };
    await pagina.route('**/ipc/**', (rota) => rota.abort('connectionrefused'));
    assert.equal(
      await exportar(),
      'erro: Sem conexão com o Marvu Zazoriza. Verifique se o programa continua aberto e recarregue a página.',
    );
    await pagina.unroute('**/ipc/**');
    await pagina.route('**/ipc/**', (rota) =>
      rota.fulfill({ status: 502, contentType: 'text/html', body: '<h1>502 Bad Gateway</h1>' }),
    );
    assert.equal(
      await exportar(),
      'erro: O Marvu Zazoriza deu uma resposta inesperada (HTTP 502). Recarregue a página e tente de novo.',
    );
    await pagina.unroute('**/ipc/**');
  });

  test('o anel do foco de teclado tem contraste de pelo menos 3:1 em cada tema e modo; o clique não o mostra', async () => {
    const raiz = (tema, modo) =>
      pagina.evaluate(([t, m]) => Object.assign(document.documentElement.dataset, { tema: t, modo: m }), [tema, modo]);
    const estilo = (alvo) =>
      alvo.evaluate((el) => {
        const e = getComputedStyle(el);
        return { visivel: el.matches(':focus-visible'), estilo: e.outlineStyle, largura: e.outlineWidth, cor: e.outlineColor, sombra: e.boxShadow };
      });
    for (const tema of ['azul', 'verde', 'roxo']) {
      for (const modo of ['claro', 'escuro']) {
        await raiz(tema, modo);
        await botao('Limpar').focus();
        await pagina.keyboard.press('Tab');
        assert.equal(await focado(), 'Perguntar');
        const anel = await estilo(botao('Perguntar'));
        assert.deepEqual([anel.visivel, anel.estilo, anel.largura], [true, 'solid', '2px']);
        for (const fundo of ['--bg', '--painel', '--painel-2', '--painel-3', '--abas-bg', '--campo-bg']) {
          const razao = contraste(anel.cor, await corDaPaleta(pagina, fundo));
          assert.ok(razao >= 3, `${tema}/${modo}: anel ${anel.cor} sobre ${fundo} tem só ${razao.toFixed(2)}:1`);
        }
        // Nos campos o anel é a sombra cheia de 2 pixels na mesma cor, por fora da borda.
        await campo(pagina, 'Valor').focus();
        assert.ok((await estilo(campo(pagina, 'Valor'))).sombra.startsWith(`${anel.cor} 0px 0px 0px 2px`));
        await capturar(pagina, `foco-${tema}-${modo}`);

        await botao('Limpar').click();
        const clique = await estilo(botao('Limpar'));
        assert.deepEqual([clique.visivel, clique.estilo], [false, 'none']);
      }
    }
    await raiz('azul', 'claro');
  });
});
