// Caminhos de teclado contados em teclas, no Chromium contra o executável real: o título de cada
// seção recebe o foco e a seção abre do topo, o "Ir para o conteúdo", e a lista de 132 faturas de
// um cartão que é uma parada só do Tab até "Pagar fatura". Página e programa em 15/03/2026.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { abrirChromium, chamarPonte, controles, entrarComNovoUsuario, iniciarPrograma, novaPagina } from './apoio.mjs';

describe('teclado', () => {
  let programa;
  let navegador;
  let pagina;
  let secao;

  const focado = () =>
    pagina.evaluate(() => {
      const a = document.activeElement;
      return { tag: a.tagName, texto: a.textContent.trim(), nome: a.getAttribute('aria-label') ?? '', role: a.getAttribute('role') ?? '' };
    });
  const rolagemConteudo = () => pagina.evaluate(() => document.querySelector('.conteudo').scrollTop);

  // Tab até o foco chegar ao que `chegou` reconhece; devolve quantos Tabs foram (no máximo 40).
  async function tabsAte(chegou) {
    for (let n = 1; n <= 40; n++) {
      await pagina.keyboard.press('Tab');
      if (chegou(await focado())) return n;
    }
    throw new Error(`40 Tabs sem chegar; o foco está em ${JSON.stringify(await focado())}`);
  }

  before(async () => {
    programa = await iniciarPrograma({ hoje: '2026-03-15' });
    await chamarPonte(programa.url, 'auth_cadastrar', { nome: 'Ana Souza', login: 'ana', senha: 'segredo1' });
    const conta = (c) => chamarPonte(programa.url, 'conta_salvar', { c: { saldo_inicial: 0, limite: 0, cor: '#2563eb', ativa: true, ...c } });
    const banco = await conta({ nome: 'Banco', tipo: 'banco', saldo_inicial: 10000000 });
    const visa = await conta({ nome: 'Visa', tipo: 'cartao', limite: 5000000, dia_fechamento: 25, dia_vencimento: 5, cor: '#9333ea' });
    const compra = (data, parcelas, descricao) =>
      chamarPonte(programa.url, 'lancamento_criar', {
        l: { tipo: 'saida', conta_id: visa, valor: parcelas * 1000, data, parcelas, descricao },
      });
    // Dez anos de faturas vencidas (abril de 2016 a março de 2026) e mais doze pela frente.
    await compra('2016-03-15', 120, 'Consórcio');
    await compra('2026-03-15', 12, 'Geladeira');
    for (let i = 0; i < 30; i++)
      await chamarPonte(programa.url, 'lancamento_criar', {
        l: { tipo: 'saida', conta_id: banco, valor: 100 + i, data: '2026-03-10', descricao: `Padaria ${i}` },
      });
    await chamarPonte(programa.url, 'auth_sair', {});
    navegador = await abrirChromium();
    pagina = await novaPagina(await navegador.newContext({ viewport: { width: 1200, height: 780 } }));
    ({ secao } = controles(pagina));
    await entrarComNovoUsuario(pagina, programa.url, { cadastrar: false });
  });

  after(async () => {
    await navegador?.close();
    await programa?.encerrar();
  });

  test('depois de entrar o foco está no título do Início, e "+ Saída" fica a 4 Tabs', async () => {
    await pagina.locator('h1', { hasText: 'Início' }).waitFor();
    assert.deepEqual(await focado(), { tag: 'H1', texto: 'Início', nome: '', role: '' });
    assert.equal(await tabsAte((f) => f.texto === '+ Saída'), 4);
  });

  test('"Ir para o conteúdo" é a primeira parada do Tab e leva ao título da seção', async () => {
    // Como numa página recém-aberta: a navegação do Tab recomeça do início do documento.
    await pagina.evaluate(() => {
      document.body.tabIndex = -1;
      document.body.focus();
      document.body.removeAttribute('tabindex');
    });
    await pagina.keyboard.press('Tab');
    const pular = pagina.getByRole('link', { name: 'Ir para o conteúdo' });
    assert.equal(await pular.evaluate((el) => el === document.activeElement), true);
    assert.ok((await pular.boundingBox()).y >= 0, 'o link focado fica à vista');
    await pagina.keyboard.press('Enter');
    assert.equal((await focado()).texto, 'Início');
  });

  test('cada seção abre do topo, com o foco no título; a busca de Lançamentos a 10 Tabs (depois de "Importar extrato")', async () => {
    await secao('Ajuda');
    // O código da Ajuda chega num pedaço à parte: só então há o que rolar.
    await pagina.getByRole('heading', { name: 'Primeiros passos' }).waitFor();
    await pagina.evaluate(() => (document.querySelector('.conteudo').scrollTop = 10000));
    assert.ok((await rolagemConteudo()) > 0, 'a Ajuda rola');
    for (const nome of ['Sobre', 'Contas fixas', 'Contas e carteira', 'Cartões de crédito', 'Relatórios', 'Lançamentos']) {
      await secao(nome);
      await pagina.locator('h1', { hasText: nome }).waitFor();
      assert.deepEqual([(await focado()).texto, await rolagemConteudo()], [nome, 0], nome);
      await pagina.evaluate(() => (document.querySelector('.conteudo').scrollTop = 10000));
    }
    await pagina.evaluate(() => (document.querySelector('.conteudo').scrollTop = 0));
    await pagina.locator('h1', { hasText: 'Lançamentos' }).focus();
    assert.equal(await tabsAte((f) => f.nome === 'Buscar descrição'), 10);
  });

  test('excluir uma linha pelo teclado: a pergunta começa no "Cancelar" e o foco volta ao título', async () => {
    await secao('Lançamentos');
    const linha = pagina.locator('tr.linha-lanc', { hasText: 'Padaria 28' });
    await pagina.getByRole('button', { name: 'Excluir' }).first().waitFor();
    await linha.getByRole('button', { name: 'Excluir' }).focus();
    await pagina.keyboard.press('Enter');
    const pergunta = pagina.getByRole('dialog', { name: 'Confirmar' });
    await pergunta.waitFor();
    assert.equal((await focado()).texto, 'Cancelar');
    await pagina.keyboard.press('Shift+Tab');
    assert.equal((await focado()).texto, 'Sim');
    await pagina.keyboard.press('Enter');
    await linha.waitFor({ state: 'detached' });
    await pagina.waitForFunction(() => document.activeElement !== document.body);
    assert.equal((await focado()).texto, 'Lançamentos');
  });

  test('cartões: a lista de faturas é uma parada do Tab, anda pelas setas e "Pagar fatura" fica a 2 Tabs', async () => {
    await secao('Cartões de crédito');
    const lista = pagina.getByRole('listbox', { name: 'Faturas do cartão Visa' });
    await lista.getByRole('option').nth(131).waitFor();
    // Abre na vencida mais nova (a de março), sem rolar a página para mostrá-la.
    const escolhida = () => lista.getByRole('option', { selected: true }).textContent();
    assert.match(await escolhida(), /^Março\/2026/);
    assert.equal(await rolagemConteudo(), 0);
    const cabecalho = pagina.locator('.cabecalho-fatura h2');
    await cabecalho.filter({ hasText: 'Fatura de Março/2026 · Visa' }).waitFor();

    const ateALista = await tabsAte((f) => f.role === 'listbox');
    assert.ok(ateALista <= 7, `${ateALista} Tabs do título até a lista`);
    // Focar a lista pode rolar a página até ela; andar na lista, não.
    const rolagemPagina = await rolagemConteudo();
    const ativa = () => lista.evaluate((l) => document.getElementById(l.getAttribute('aria-activedescendant')).textContent);
    assert.match(await ativa(), /^Março\/2026/);

    await pagina.keyboard.press('ArrowDown');
    assert.match(await escolhida(), /^Fevereiro\/2026/);
    await cabecalho.filter({ hasText: 'Fatura de Fevereiro/2026' }).waitFor();
    await pagina.keyboard.press('Home');
    assert.match(await escolhida(), /^Março\/2027/);
    await pagina.keyboard.press('End');
    assert.match(await escolhida(), /^Abril\/2016/);
    assert.match(await ativa(), /^Abril\/2016/);
    // Só a lista rolou até a escolhida; a página continua no topo.
    const rolagemLista = await lista.evaluate((l) => [l.scrollTop, l.scrollHeight - l.clientHeight]);
    assert.equal(rolagemLista[0], rolagemLista[1]);
    assert.equal(await rolagemConteudo(), rolagemPagina);
    await pagina.keyboard.press('PageUp');
    assert.doesNotMatch(await escolhida(), /^Abril\/2016/);
    await pagina.keyboard.press('End');

    await cabecalho.filter({ hasText: 'Fatura de Abril/2016 · Visa' }).waitFor();
    assert.equal(await tabsAte((f) => f.texto === 'Pagar fatura'), 2);
    await pagina.keyboard.press('Enter');
    const dialogo = pagina.getByRole('dialog', { name: 'Pagar fatura Abril/2016' });
    await dialogo.waitFor();
    await pagina.keyboard.press('Enter');
    await dialogo.waitFor({ state: 'detached' });
    // O botão que abriu o diálogo sumiu com a fatura paga: o foco fica no título da fatura.
    await pagina.getByRole('button', { name: 'Pagar fatura' }).waitFor({ state: 'detached' });
    assert.match((await focado()).texto, /^Fatura de Abril\/2016 · Visa/);
    assert.match(await escolhida(), /^Abril\/2016.*Paga$/i);
  });
});
