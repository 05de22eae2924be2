// Caminho de uma pessoa pelas telas de entrada, no executável real servido ao Chromium.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { abrirChromium, campo, capturar, contraste, corDaPaleta, iniciarPrograma, novaPagina } from './apoio.mjs';

const FORMATO_CHAVE = /^[A-HJ-NP-Z2-9]{5}(-[A-HJ-NP-Z2-9]{5}){3}$/;

const lerArmazenado = (pagina, chave) => pagina.evaluate((c) => localStorage.getItem(c), chave);
const guardar = (pagina, chave, valor) =>
  pagina.evaluate(([c, v]) => localStorage.setItem(c, v), [chave, valor]);

// Rótulo do campo que está com o foco.
const rotuloFocado = (pagina) =>
  pagina.evaluate(() => document.activeElement?.closest('.campo')?.querySelector('label')?.textContent ?? null);

const titulo = (pagina, texto) => pagina.locator('h1', { hasText: texto }).waitFor();
const botao = (pagina, nome) => pagina.getByRole('button', { name: nome, exact: true });
const caixa = (pagina, nome) => pagina.getByRole('checkbox', { name: nome });
const linhaErro = (pagina) => pagina.locator('.caixa-entrada .erro');

// A linha de erro mostra o texto e é anunciada na hora a quem usa leitor de tela.
async function esperarErro(pagina, texto) {
  await linhaErro(pagina).filter({ hasText: texto }).waitFor();
  assert.equal(await linhaErro(pagina).textContent(), texto);
  assert.equal(await pagina.getByRole('alert').textContent(), texto);
}

async function esperarMoldura(pagina, nome) {
  await pagina.locator('.rodape-lateral', { hasText: `Olá, ${nome}` }).waitFor();
}

describe('entrada, cadastro e recuperação', () => {
  let programa;
  let navegador;
  let contexto;
  let pagina;
  let chave;
  // Erros do console e exceções da página (as recusas 422 do programa são esperadas).
  const errosDaPagina = [];

  before(async () => {
    programa = await iniciarPrograma();
    navegador = await abrirChromium();
    contexto = await navegador.newContext({ viewport: { width: 1200, height: 780 } });
    await contexto.grantPermissions(['clipboard-read', 'clipboard-write']);
    contexto.on('console', (m) => {
      if (m.type() === 'error' && !m.text().includes('status of 422')) errosDaPagina.push(m.text());
    });
    contexto.on('weberror', (e) => errosDaPagina.push(String(e.error())));
    // Marca se a tela de entrada chegou a aparecer (para provar que o token a pulou) e o modo
    // da raiz quando a primeira tela foi desenhada.
    await contexto.addInitScript(() => {
      new MutationObserver(() => {
        if (document.querySelector('.tela-entrada')) window.viuEntrada = true;
        if (window.modoNoPrimeiroQuadro === undefined && document.querySelector('.tela-entrada, .app'))
          window.modoNoPrimeiroQuadro = document.documentElement.dataset.modo;
      }).observe(document, { childList: true, subtree: true });
    });
    pagina = await novaPagina(contexto);
    await pagina.goto(programa.url);
  });

  after(async () => {
    await navegador?.close();
    await programa?.encerrar();
  });

  test('primeiro uso abre o cadastro com o foco em "Seu nome"', async () => {
    await titulo(pagina, 'Criar seu acesso');
    assert.equal(await pagina.evaluate(() => document.documentElement.lang), 'pt-BR');
    assert.equal(
      await pagina.locator('.caixa-entrada .sub').textContent(),
      'Primeiro uso: crie o usuário e a senha que protegem seus dados.',
    );
    assert.equal(await rotuloFocado(pagina), 'Seu nome');
    await capturar(pagina, 'cadastrar-claro');
  });

  test('o menu de contexto só abre em campos de texto', async () => {
    const menuSuprimido = (seletor) =>
      pagina.evaluate((s) => {
        const evento = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
        document.querySelector(s).dispatchEvent(evento);
        return evento.defaultPrevented;
      }, seletor);
    assert.equal(await menuSuprimido('.caixa-entrada h1'), true);
    assert.equal(await menuSuprimido('.caixa-entrada button[type=submit]'), true);
    assert.equal(await menuSuprimido('.caixa-entrada input[type=text]'), false);
    assert.equal(await menuSuprimido('.caixa-entrada input[type=password]'), false);
  });

  test('senhas diferentes e recusas do programa aparecem na linha de erro, com o formulário intacto', async () => {
    await campo(pagina, 'Seu nome').fill('Ana Souza');
    await campo(pagina, 'Usuário').fill('ana');
    await campo(pagina, 'Nova senha').fill('abc');
    await campo(pagina, 'Repita a senha').fill('abd');
    await botao(pagina, 'Criar acesso').click();
    await esperarErro(pagina, 'As senhas não conferem.');

    await campo(pagina, 'Repita a senha').fill('abc');
    await botao(pagina, 'Criar acesso').click();
    await esperarErro(pagina, 'A senha precisa ter pelo menos 4 caracteres.');
    assert.equal(await campo(pagina, 'Seu nome').inputValue(), 'Ana Souza');
    assert.equal(await campo(pagina, 'Usuário').inputValue(), 'ana');
    await capturar(pagina, 'cadastrar-erro');
  });

  test('o cadastro mostra a chave uma vez; copiar, imprimir e só então "Começar a usar"', async () => {
    await campo(pagina, 'Nova senha').fill('segredo1');
    await campo(pagina, 'Repita a senha').fill('segredo1');
    await campo(pagina, 'Repita a senha').press('Enter');
    await titulo(pagina, 'Guarde sua chave de recuperação');

    chave = (await pagina.locator('.chave-rec').textContent()).trim();
    assert.match(chave, FORMATO_CHAVE);
    const comecar = botao(pagina, 'Começar a usar');
    assert.equal(await comecar.isDisabled(), true);

    await botao(pagina, 'Copiar').click();
    assert.equal(await pagina.evaluate(() => navigator.clipboard.readText()), chave);
    await pagina.evaluate(() => {
      window.print = () => {
        window.impresso = true;
      };
    });
    await botao(pagina, 'Imprimir').click();
    assert.equal(await pagina.evaluate(() => window.impresso), true);
    await capturar(pagina, 'chave-claro');

    await caixa(pagina, 'Anotei a chave de recuperação em local seguro').check();
    assert.equal(await comecar.isDisabled(), false);
    await comecar.click();
    await esperarMoldura(pagina, 'Ana Souza');
    assert.equal(await lerArmazenado(pagina, 'marvu-login-lembrado'), null);
    assert.equal(await lerArmazenado(pagina, 'marvu-sessao'), null);
    await capturar(pagina, 'moldura-claro');
  });

  test('sair volta ao login sem nada lembrado; senha errada é recusada', async () => {
    await botao(pagina, 'Sair').click();
    await titulo(pagina, 'Entrar');
    assert.equal(await campo(pagina, 'Usuário').inputValue(), '');
    assert.equal(await rotuloFocado(pagina), 'Usuário');

    await campo(pagina, 'Usuário').fill('ana');
    await campo(pagina, 'Senha').fill('errada');
    await botao(pagina, 'Entrar').click();
    await esperarErro(pagina, 'Usuário ou senha incorretos.');
    assert.equal(await campo(pagina, 'Usuário').inputValue(), 'ana');
    await capturar(pagina, 'entrar-erro');
  });

  test('"Lembrar meu usuário" deixa o login preenchido e o foco na senha', async () => {
    await campo(pagina, 'Senha').fill('segredo1');
    await caixa(pagina, 'Lembrar meu usuário').check();
    await botao(pagina, 'Entrar').click();
    await esperarMoldura(pagina, 'Ana Souza');
    assert.equal(await lerArmazenado(pagina, 'marvu-login-lembrado'), 'ana');
    assert.equal(await lerArmazenado(pagina, 'marvu-sessao'), null);

    await botao(pagina, 'Sair').click();
    await titulo(pagina, 'Entrar');
    assert.equal(await campo(pagina, 'Usuário').inputValue(), 'ana');
    assert.equal(await caixa(pagina, 'Lembrar meu usuário').isChecked(), true);
    assert.equal(await rotuloFocado(pagina), 'Senha');
  });

  test('"Manter conectado" guarda o token: recarregar e reabrir entram direto', async () => {
    await caixa(pagina, 'Manter conectado neste computador').check();
    assert.equal(await caixa(pagina, 'Lembrar meu usuário').isDisabled(), true);
    assert.equal(await caixa(pagina, 'Lembrar meu usuário').isChecked(), true);
    await pagina
      .locator('.nota', {
        hasText:
          'O programa abrirá sem pedir a senha. Use só no seu computador pessoal. Para desfazer, clique em Sair.',
      })
      .waitFor();
    await capturar(pagina, 'entrar-manter-claro');
    await campo(pagina, 'Senha').fill('segredo1');
    await campo(pagina, 'Senha').press('Enter');
    await esperarMoldura(pagina, 'Ana Souza');
    assert.equal(await lerArmazenado(pagina, 'marvu-login-lembrado'), 'ana');
    assert.match(await lerArmazenado(pagina, 'marvu-sessao'), /^\d+\.[0-9a-f]{64}$/);

    await pagina.reload();
    await esperarMoldura(pagina, 'Ana Souza');
    assert.equal(await pagina.evaluate(() => window.viuEntrada ?? false), false);

    await pagina.close();
    pagina = await novaPagina(contexto);
    await pagina.goto(programa.url);
    await esperarMoldura(pagina, 'Ana Souza');
    assert.equal(await pagina.evaluate(() => window.viuEntrada ?? false), false);
  });

  test('numa janela baixa (784×512 a 125 %) o rodapé da lateral fica à vista e só as seções rolam', async () => {
    const baixo = await navegador.newContext({ viewport: { width: 784, height: 512 }, deviceScaleFactor: 1.25 });
    try {
      const p = await novaPagina(baixo);
      await p.goto(programa.url);
      await titulo(p, 'Entrar');
      await campo(p, 'Usuário').fill('ana');
      await campo(p, 'Senha').fill('segredo1');
      await botao(p, 'Entrar').click();
      await esperarMoldura(p, 'Ana Souza');
      // As medidas valem com as fontes já carregadas (numa máquina ocupada elas chegam depois).
      await p.evaluate(() => document.fonts.ready);
      const dentroDaJanela = async (alvo) => {
        const r = await alvo.boundingBox();
        return r.y >= 0 && r.y + r.height <= 512;
      };
      for (const modo of ['claro', 'escuro']) {
        await p.evaluate((m) => (document.documentElement.dataset.modo = m), modo);
        assert.equal(await dentroDaJanela(p.locator('.rodape-lateral')), true);
        assert.equal(await dentroDaJanela(botao(p, 'Sair')), true);
        // As seções não cabem e rolam (espera o leiaute assentar numa máquina ocupada).
        await p.waitForFunction(() => {
          const nav = document.querySelector('.nav');
          return nav.scrollHeight > nav.clientHeight;
        }, null, { timeout: 5000 });

        // O anel de foco na lateral escura: do último botão das seções, Tab vai para "Sair".
        await p.locator('.nav button').last().focus();
        await p.keyboard.press('Tab');
        const anel = await botao(p, 'Sair').evaluate((b) => [b.matches(':focus-visible'), getComputedStyle(b).outlineColor]);
        assert.equal(anel[0], true);
        assert.ok(contraste(anel[1], await corDaPaleta(p, '--lateral')) >= 3);
        await capturar(p, `lateral-baixa-${modo}`);
      }
    } finally {
      await baixo.close();
    }
  });

  test('a aparência escolhida vale na hora, desde o primeiro quadro depois de recarregar, e segue o sistema', async () => {
    const raiz = () =>
      pagina.evaluate(() => [document.documentElement.dataset.tema, document.documentElement.dataset.modo]);
    const abrirConfiguracoes = () => pagina.locator('.nav button', { hasText: 'Configurações' }).click();

    await abrirConfiguracoes();
    await pagina.locator('.opcao-tema', { hasText: 'Verde' }).click();
    await botao(pagina, '☾ Escuro').click();
    assert.deepEqual(await raiz(), ['verde', 'escuro']);
    assert.deepEqual(JSON.parse(await lerArmazenado(pagina, 'marvu-aparencia')), { tema: 'verde', modo: 'escuro' });
    await capturar(pagina, 'aparencia-verde-escuro');

    // Impresso sai claro e sem a barra lateral, mesmo no modo escuro.
    const estilo = () =>
      pagina.evaluate(() => [
        getComputedStyle(document.querySelector('.lateral')).display,
        getComputedStyle(document.body).backgroundColor,
        getComputedStyle(document.querySelector('.painel')).backgroundColor,
      ]);
    await pagina.emulateMedia({ media: 'print' });
    assert.deepEqual(await estilo(), ['none', 'rgb(255, 255, 255)', 'rgb(255, 255, 255)']);
    await pagina.emulateMedia({ media: 'screen' });
    assert.deepEqual(await estilo(), ['flex', 'rgb(14, 19, 27)', 'rgb(22, 29, 41)']);

    await pagina.reload();
    await esperarMoldura(pagina, 'Ana Souza');
    assert.equal(await pagina.evaluate(() => window.modoNoPrimeiroQuadro), 'escuro');
    assert.deepEqual(await raiz(), ['verde', 'escuro']);

    await pagina.emulateMedia({ colorScheme: 'dark' });
    await abrirConfiguracoes();
    await botao(pagina, '☀ Claro').click();
    assert.deepEqual(await raiz(), ['verde', 'claro']);
    await botao(pagina, 'Igual ao Windows').click();
    assert.deepEqual(await raiz(), ['verde', 'escuro']);
    await pagina.emulateMedia({ colorScheme: 'light' });
    await pagina.waitForFunction(() => document.documentElement.dataset.modo === 'claro');
    await capturar(pagina, 'aparencia-verde-claro');

    await botao(pagina, '☀ Claro').click();
    await pagina.locator('.opcao-tema', { hasText: 'Azul' }).click();
    await pagina.emulateMedia({ colorScheme: 'dark' });
    await pagina.reload();
    await esperarMoldura(pagina, 'Ana Souza');
    assert.deepEqual(await raiz(), ['azul', 'claro']);
    await pagina.emulateMedia({ colorScheme: 'light' });
  });

  test('sair apaga o token e mantém o login; um token que não vale mais é descartado em silêncio', async () => {
    await botao(pagina, 'Sair').click();
    await titulo(pagina, 'Entrar');
    assert.equal(await lerArmazenado(pagina, 'marvu-sessao'), null);
    assert.equal(await lerArmazenado(pagina, 'marvu-login-lembrado'), 'ana');

    await guardar(pagina, 'marvu-sessao', `1.${'f'.repeat(64)}`);
    await pagina.reload();
    await titulo(pagina, 'Entrar');
    assert.equal(await lerArmazenado(pagina, 'marvu-sessao'), null);
    assert.equal(await linhaErro(pagina).count(), 0);
  });

  test('recuperar com a chave troca a senha; a antiga deixa de valer', async () => {
    await botao(pagina, 'Esqueci a senha').click();
    await titulo(pagina, 'Recuperar senha');
    assert.equal(await campo(pagina, 'Usuário').inputValue(), 'ana');
    const campoChave = campo(pagina, 'Chave de recuperação');
    assert.equal(await campoChave.getAttribute('placeholder'), 'XXXXX-XXXXX-XXXXX-XXXXX');

    const trocada = (chave[0] === 'A' ? 'B' : 'A') + chave.slice(1);
    await campoChave.fill(trocada.toLowerCase());
    assert.equal(await campoChave.inputValue(), trocada);
    await campo(pagina, 'Nova senha').fill('nova-senha');
    await campo(pagina, 'Repita a senha').fill('outra-senha');
    await botao(pagina, 'Alterar senha').click();
    await esperarErro(pagina, 'As senhas não conferem.');

    await campo(pagina, 'Repita a senha').fill('nova-senha');
    await botao(pagina, 'Alterar senha').click();
    await esperarErro(pagina, 'Usuário ou chave de recuperação incorretos.');
    await capturar(pagina, 'recuperar-erro');

    await campoChave.fill(chave.toLowerCase());
    await botao(pagina, 'Alterar senha').click();
    await titulo(pagina, 'Entrar');
    await pagina.locator('.caixa-entrada .ok', { hasText: 'Senha alterada. Entre com a nova senha.' }).waitFor();
    assert.equal(await pagina.getByRole('status').textContent(), 'Senha alterada. Entre com a nova senha.');
    assert.equal(await campo(pagina, 'Usuário').inputValue(), 'ana');
    assert.equal(await campo(pagina, 'Senha').inputValue(), '');
    await capturar(pagina, 'recuperado');

    await campo(pagina, 'Senha').fill('segredo1');
    await botao(pagina, 'Entrar').click();
    await esperarErro(pagina, 'Usuário ou senha incorretos.');
    await campo(pagina, 'Senha').fill('nova-senha');
    await caixa(pagina, 'Lembrar meu usuário').uncheck();
    await botao(pagina, 'Entrar').click();
    await esperarMoldura(pagina, 'Ana Souza');
    assert.equal(await lerArmazenado(pagina, 'marvu-login-lembrado'), null);
    assert.equal(await lerArmazenado(pagina, 'marvu-sessao'), null);
  });

  test('capturas de cada modo nos temas claro e escuro', { skip: !process.env.CAPTURAS }, async () => {
    await botao(pagina, 'Sair').click();
    for (const modo of ['claro', 'escuro']) {
      await guardar(pagina, 'marvu-aparencia', JSON.stringify({ tema: 'azul', modo }));
      await pagina.reload();
      await titulo(pagina, 'Entrar');
      await capturar(pagina, `entrar-${modo}`);
      await botao(pagina, 'Esqueci a senha').click();
      await titulo(pagina, 'Recuperar senha');
      await capturar(pagina, `recuperar-${modo}`);
      await botao(pagina, 'Voltar para o login').click();
      await botao(pagina, 'Novo usuário').click();
      await titulo(pagina, 'Criar seu acesso');
      await capturar(pagina, `cadastrar-${modo}`);
    }
    await campo(pagina, 'Seu nome').fill('Bruno Lima');
    await campo(pagina, 'Usuário').fill('bruno');
    await campo(pagina, 'Nova senha').fill('senha-do-bruno');
    await campo(pagina, 'Repita a senha').fill('senha-do-bruno');
    await botao(pagina, 'Criar acesso').click();
    await titulo(pagina, 'Guarde sua chave de recuperação');
    await capturar(pagina, 'chave-escuro');
    await caixa(pagina, 'Anotei a chave de recuperação em local seguro').check();
    await botao(pagina, 'Começar a usar').click();
    await esperarMoldura(pagina, 'Bruno Lima');
    await capturar(pagina, 'moldura-escuro');
  });

  test('nenhum erro no console nem exceção na página durante todo o caminho', () => {
    assert.deepEqual(errosDaPagina, []);
  });
});
