// A moldura principal no Chromium contra o executável real: as seções da tabela e o diálogo de
// novo lançamento pedido de uma tela, gravando de verdade no arquivo de dados.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  abrirChromium,
  campo,
  controles,
  entrarComNovoUsuario,
  entrarPelaTela,
  iniciarPrograma,
  linhasDoBanco,
  novaPagina,
  VERSAO,
} from './apoio.mjs';

const SECOES = [
  'Início',
  'Lançamentos',
  'Contas fixas',
  'Contas e carteira',
  'Cartões de crédito',
  'Categorias',
  'Relatórios',
  'Configurações',
  'Ajuda',
  'Sobre',
];

describe('moldura principal', () => {
  let programa;
  let navegador;
  let pagina;
  let botao, dialogo;

  const lancamentos = () => linhasDoBanco(programa.dados, 'SELECT tipo, valor, descricao FROM lancamentos');

  before(async () => {
    programa = await iniciarPrograma();
    navegador = await abrirChromium();
    pagina = await novaPagina(await navegador.newContext({ viewport: { width: 1100, height: 760 } }));
    ({ botao, dialogo } = controles(pagina));
    await entrarComNovoUsuario(pagina, programa.url);
  });

  after(async () => {
    await navegador?.close();
    await programa?.encerrar();
  });

  test('as dez seções na ordem; cada uma abre com seu título e só ela marcada', async () => {
    const nav = pagina.getByRole('navigation', { name: 'Seções' });
    assert.deepEqual((await nav.getByRole('button').allTextContents()).map((t) => t.slice(1).trim()), SECOES);
    for (const nome of SECOES) {
      await nav.getByRole('button', { name: nome }).click();
      await pagina.locator('h1', { hasText: nome }).waitFor();
      assert.deepEqual(await nav.locator('[aria-current=page]').allTextContents(), [
        (await nav.getByRole('button', { name: nome }).textContent()) ?? '',
      ]);
    }
  });

  test('o código de uma seção chega na primeira vez que ela abre, e só nessa', async () => {
    const contexto = await navegador.newContext({ viewport: { width: 1100, height: 760 } });
    const outra = await novaPagina(contexto);
    const codigo = [];
    outra.on('response', (r) => r.url().endsWith('.js') && codigo.push(new URL(r.url()).pathname.slice(1)));
    await outra.goto(programa.url);
    await entrarPelaTela(outra);
    // Antes de qualquer seção: o app.js e o que o index.html pede junto com ele, nada mais.
    const indice = await (await fetch(new URL('/index.html', programa.url))).text();
    const inicial = ['app.js', ...[...indice.matchAll(/modulepreload" href="([^"]+)"/g)].map((m) => m[1])];
    assert.deepEqual([...codigo].sort(), [...inicial].sort());
    const nav = outra.getByRole('navigation', { name: 'Seções' });
    await nav.getByRole('button', { name: 'Relatórios' }).click();
    await outra.getByRole('button', { name: 'Fluxo de caixa anual' }).waitFor();
    const daSecao = codigo.length - inicial.length;
    assert.ok(daSecao > 0, 'os relatórios trouxeram o seu pedaço');
    await nav.getByRole('button', { name: 'Início' }).click();
    await nav.getByRole('button', { name: 'Relatórios' }).click();
    await outra.getByRole('button', { name: 'Fluxo de caixa anual' }).waitFor();
    assert.equal(codigo.length, inicial.length + daSecao, 'a segunda abertura não pede código');
    await contexto.close();
  });

  test('o diálogo de lançamento grava pelo programa e devolve o foco a quem o pediu', async () => {
    await pagina.getByRole('navigation', { name: 'Seções' }).getByRole('button', { name: 'Lançamentos' }).click();
    await botao('+ Saída').click();
    await dialogo().getByRole('heading', { name: 'Nova saída' }).waitFor();
    assert.equal(await pagina.evaluate(() => document.activeElement.labels?.[0]?.textContent), 'Valor (R$)');
    await campo(pagina, 'Valor (R$)').pressSequentially('12,34');
    await campo(pagina, 'Descrição').fill('Padaria');
    await campo(pagina, 'Descrição').press('Enter');
    await dialogo().waitFor({ state: 'detached' });
    assert.equal(await pagina.evaluate(() => document.activeElement.textContent), '+ Saída');
    assert.deepEqual(lancamentos(), [{ tipo: 'saida', valor: 1234, descricao: 'Padaria' }]);
  });

  test('uma recusa do programa aparece no diálogo com tudo o que foi digitado', async () => {
    await botao('+ Saída').click();
    await dialogo().getByRole('button', { name: 'Transferência' }).click();
    await campo(pagina, 'Valor (R$)').pressSequentially('50');
    await campo(pagina, 'Descrição').fill('Reserva');
    await botao('Salvar').click();
    await dialogo().getByRole('alert').filter({ hasText: 'Escolha a conta de destino.' }).waitFor();
    assert.equal(await campo(pagina, 'Valor (R$)').inputValue(), '50');
    assert.equal(await campo(pagina, 'Descrição').inputValue(), 'Reserva');
    await pagina.keyboard.press('Escape');
    await dialogo().waitFor({ state: 'detached' });
    assert.equal(lancamentos().length, 1);
  });

  test('categorias: nova, editada, recusa do programa no diálogo e excluída com a pergunta', async () => {
    const categorias = () =>
      linhasDoBanco(programa.dados, "SELECT nome, tipo FROM categorias WHERE nome LIKE 'Pet%'");
    await pagina.getByRole('navigation', { name: 'Seções' }).getByRole('button', { name: 'Categorias' }).click();
    const saidas = pagina.locator('.painel', { hasText: 'Categorias de saída' });
    await botao('+ Adicionar', saidas).click();
    await dialogo().getByRole('heading', { name: 'Nova categoria' }).waitFor();
    await botao('Salvar', dialogo()).click();
    await dialogo().getByRole('alert').waitFor();
    await campo(pagina, 'Nome').fill('Pet');
    await campo(pagina, 'Nome').press('Enter');
    await dialogo().waitFor({ state: 'detached' });
    const linha = saidas.locator('.lista-item', { hasText: 'Pet' });
    await botao('Editar', linha).click();
    await campo(pagina, 'Nome').fill('Pets');
    await campo(pagina, 'Nome').press('Enter');
    await saidas.locator('.lista-item', { hasText: 'Pets' }).waitFor();
    assert.deepEqual(categorias(), [{ nome: 'Pets', tipo: 'saida' }]);

    await botao('Excluir', linha).click();
    const pergunta = pagina.getByRole('dialog', { name: 'Confirmar' });
    await pergunta.getByText('Os lançamentos dela ficarão como "Sem categoria".', { exact: false }).waitFor();
    await botao('Sim', pergunta).click();
    await linha.waitFor({ state: 'detached' });
    assert.deepEqual(categorias(), []);
  });

  test('ajuda: primeiros passos e as novidades, com a versão instalada marcada', async () => {
    await pagina.getByRole('navigation', { name: 'Seções' }).getByRole('button', { name: 'Ajuda' }).click();
    await pagina.getByRole('heading', { name: 'Primeiros passos' }).waitFor();
    assert.equal(await pagina.locator('ol.passos li').count(), 5);
    await botao('Novidades das versões').click();
    await pagina.getByRole('heading', { name: `Versão ${VERSAO} (instalada)` }).waitFor();
    const titulo = (v) => `Versão ${v}${v === VERSAO ? ' (instalada)' : ''}`;
    assert.deepEqual(
      await pagina.locator('.painel-titulo h2').allTextContents(),
      ['1.2.1', '1.2.0', '1.1.0', '1.0.0'].map(titulo),
    );
  });
});
