// Limite mensal por categoria como uma pessoa o usa: definido no diálogo da categoria,
// acompanhado no Início (cores a 79, 80 e 100 %, a linha de quem passou) e aberto no relatório
// por categoria do mês; a página e o programa vivem em 15/03/2026.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  abrirChromium,
  campo,
  capturar,
  chamarPonte,
  controles,
  corDaPaleta,
  entrarComNovoUsuario,
  iniciarPrograma,
  linhasDoBanco,
  novaPagina,
  R,
} from './apoio.mjs';

describe('orçamento do mês', () => {
  let programa;
  let navegador;
  let pagina;
  let botao, dialogo, secao;

  const banco = (sql) => linhasDoBanco(programa.dados, sql);
  const limites = () =>
    banco('SELECT g.nome, o.limite FROM orcamentos o JOIN categorias g ON g.id = o.categoria_id ORDER BY g.nome');
  const linhaCategoria = (nome) => pagina.locator('.lista-item', { has: pagina.getByText(nome, { exact: true }) });
  const painel = () => pagina.locator('.painel.orcamento');
  const item = (nome) => painel().locator('.orcamento-item', { hasText: nome });
  const corDaBarra = (nome) => item(nome).locator('.barra > div').evaluate((b) => getComputedStyle(b).backgroundColor);
  const gastar = (nome, valor) => {
    const [{ id: categoria }] = banco(`SELECT id FROM categorias WHERE nome = '${nome}'`);
    const [{ id: conta }] = banco("SELECT id FROM contas WHERE nome = 'Carteira'");
    return chamarPonte(programa.url, 'lancamento_criar', {
      l: { tipo: 'saida', conta_id: conta, categoria_id: categoria, descricao: nome, valor, data: '2026-03-10' },
    });
  };
  // Abre a categoria pelo teclado: foco no "Editar" da linha e Enter.
  const editarPeloTeclado = async (nome) => {
    await botao('Editar', linhaCategoria(nome)).focus();
    await pagina.keyboard.press('Enter');
    await dialogo().waitFor();
  };

  before(async () => {
    programa = await iniciarPrograma({ hoje: '2026-03-15' });
    navegador = await abrirChromium();
    pagina = await novaPagina(await navegador.newContext({ viewport: { width: 1400, height: 900 } }));
    ({ botao, dialogo, secao } = controles(pagina));
    await entrarComNovoUsuario(pagina, programa.url);
  });

  after(async () => {
    await navegador?.close();
    await programa?.encerrar();
  });

  test('sem limite nenhum o Início fica como sempre', async () => {
    await gastar('Alimentação', 79000);
    await secao('Categorias');
    await secao('Início');
    await pagina.locator('.categoria-barra', { hasText: 'Alimentação' }).waitFor();
    assert.equal(await painel().count(), 0);
    assert.equal(await pagina.getByText('Orçamento do mês').count(), 0);
  });

  test('o diálogo da categoria grava o limite pelo teclado, recusa o que não vale e some nas de entrada', async () => {
    await secao('Categorias');
    await editarPeloTeclado('Alimentação');
    // Nome → Tipo → Limite, pelo Tab; Enter salva.
    await pagina.keyboard.press('Tab');
    await pagina.keyboard.press('Tab');
    assert.equal(await campo(pagina, 'Limite mensal (R$)').evaluate((c) => c === document.activeElement), true);
    await pagina.keyboard.type('1.000,00');
    await pagina.keyboard.press('Enter');
    await dialogo().waitFor({ state: 'detached' });
    await linhaCategoria('Alimentação').getByText(R('Limite mensal R$ 1.000,00')).waitFor();
    assert.deepEqual(limites(), [{ nome: 'Alimentação', limite: 100000 }]);

    await editarPeloTeclado('Moradia');
    const limite = campo(pagina, 'Limite mensal (R$)');
    assert.equal(await limite.getAttribute('placeholder'), 'Sem limite');
    for (const [texto, mensagem] of [
      ['1,2,3', 'Valor inválido.'],
      ['20.000.000.000,00', 'O valor máximo é R$ 10.000.000.000,00.'],
    ]) {
      await limite.fill(texto);
      await botao('Salvar', dialogo()).click();
      await dialogo().getByRole('alert').filter({ hasText: R(mensagem) }).waitFor();
      assert.deepEqual(limites(), [{ nome: 'Alimentação', limite: 100000 }]);
    }
    await campo(pagina, 'Tipo').selectOption('entrada');
    assert.equal(await limite.count(), 0);
    await campo(pagina, 'Tipo').selectOption('saida');
    await campo(pagina, 'Limite mensal (R$)').fill('500');
    await botao('Salvar', dialogo()).click();
    await dialogo().waitFor({ state: 'detached' });

    await botao('+ Adicionar', pagina.locator('.painel', { hasText: 'Categorias de saída' })).click();
    await campo(pagina, 'Nome').fill('Passeios');
    await campo(pagina, 'Limite mensal (R$)').fill('200,00');
    await botao('Salvar', dialogo()).click();
    await dialogo().waitFor({ state: 'detached' });
    await linhaCategoria('Passeios').getByText(R('Limite mensal R$ 200,00')).waitFor();
    assert.deepEqual(limites(), [
      { nome: 'Alimentação', limite: 100000 },
      { nome: 'Moradia', limite: 50000 },
      { nome: 'Passeios', limite: 20000 },
    ]);
    // Vazio tira o limite; a linha some do "Limite mensal".
    await editarPeloTeclado('Moradia');
    assert.equal(await campo(pagina, 'Limite mensal (R$)').inputValue(), '500,00');
    await campo(pagina, 'Limite mensal (R$)').fill('');
    await botao('Salvar', dialogo()).click();
    await dialogo().waitFor({ state: 'detached' });
    await linhaCategoria('Moradia').getByText('Limite mensal', { exact: false }).waitFor({ state: 'detached' });
    await editarPeloTeclado('Moradia');
    await campo(pagina, 'Limite mensal (R$)').fill('500,00');
    await botao('Salvar', dialogo()).click();
    await dialogo().waitFor({ state: 'detached' });
    await capturar(pagina, 'orcamento-categorias');
  });

  test('no Início: verde a 79 %, âmbar a 80 %, vermelho a 100 % e a linha de quem passou', async () => {
    await gastar('Moradia', 40000);
    await gastar('Passeios', 20000);
    await secao('Início');
    await item('Passeios').waitFor();
    assert.deepEqual(
      await painel().locator('.orcamento-item .cortado').allTextContents(),
      ['Passeios', 'Moradia', 'Alimentação'],
    );
    const cores = {
      Alimentação: await corDaPaleta(pagina, '--verde'),
      Moradia: await corDaPaleta(pagina, '--ambar'),
      Passeios: await corDaPaleta(pagina, '--vermelho'),
    };
    for (const [nome, cor] of Object.entries(cores)) assert.equal(await corDaBarra(nome), cor, nome);
    await item('Alimentação').getByText('79,0%').waitFor();
    await item('Alimentação').getByText(R('Restam R$ 210,00')).waitFor();
    await item('Moradia').getByText('80,0%').waitFor();
    await item('Passeios').getByText('100,0%').waitFor();
    await item('Passeios').getByText(R('Restam R$ 0,00')).waitFor();
    await painel().locator('.orcamento-total').getByText(R('R$ 1.390,00')).waitFor();
    assert.equal(await painel().locator('.estouro').count(), 0);

    await gastar('Passeios', 5000);
    // Outra seção e volta: o Início busca de novo.
    await secao('Categorias');
    await secao('Início');
    await painel().getByRole('status').getByText(R('Passou do limite: Passeios (R$ 50,00 a mais).')).waitFor();
    await item('Passeios').getByText(R('R$ 50,00 acima do limite')).waitFor();
    await capturar(pagina, 'orcamento-inicio-claro');
    await pagina.evaluate(() => (document.documentElement.dataset.modo = 'escuro'));
    assert.equal(await corDaBarra('Moradia'), await corDaPaleta(pagina, '--ambar'));
    await capturar(pagina, 'orcamento-inicio-escuro');
    await pagina.evaluate(() => (document.documentElement.dataset.modo = 'claro'));
  });

  test('o link abre o relatório por categoria do mês mostrado', async () => {
    await pagina.getByTitle('Mês anterior').click();
    await item('Alimentação').getByText('0,0%').waitFor();
    await botao('Ver por categoria', painel()).click();
    await botao('Por categoria').and(pagina.locator('[aria-pressed="true"]')).waitFor();
    assert.equal(await pagina.getByLabel('Início', { exact: true }).inputValue(), '2026-02-01');
    assert.equal(await pagina.getByLabel('Fim', { exact: true }).inputValue(), '2026-02-28');
    // Outra aba e volta: o período é o de sempre.
    await botao('Fluxo de caixa anual').click();
    await botao('Por categoria').click();
    assert.equal(await pagina.getByLabel('Início', { exact: true }).inputValue(), '2026-03-01');
  });
});
