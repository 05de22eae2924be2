// A busca na história inteira, como uma pessoa a usa: o campo da moldura (Ctrl+F, "/"), os
// achados de vários anos com o total, e a linha aberta no mês dela. Programa e página em 15/03/2026.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { abrirChromium, campo, chamarPonte, entrarComNovoUsuario, iniciarPrograma, novaPagina } from './apoio.mjs';

const texto = (t) => t.replace(/\u00a0/g, ' ');

describe('busca em toda a história', () => {
  let programa;
  let navegador;
  let pagina;
  const ids = {};

  const ponte = (comando, args) => chamarPonte(programa.url, comando, args);
  const botao = (nome, onde = pagina) => onde.getByRole('button', { name: nome, exact: true });
  const secao = (nome) => botao(nome, pagina.getByRole('navigation', { name: 'Seções' })).click();
  const linhas = () => pagina.locator('.conteudo .tabela tbody tr.linha-lanc');
  const resumo = async () => texto(await pagina.locator('.resumo-busca').textContent());
  const buscar = () => campo(pagina, 'Buscar lançamentos');

  before(async () => {
    programa = await iniciarPrograma({ hoje: '2026-03-15' });
    await ponte('auth_cadastrar', { nome: 'Ana Souza', login: 'ana', senha: 'segredo1' });
    const conta = (c) => ponte('conta_salvar', { c: { saldo_inicial: 0, limite: 0, cor: '#2563eb', ativa: true, ...c } });
    ids.banco = await conta({ nome: 'Banco', tipo: 'banco' });
    const lancar = (l) => ponte('lancamento_criar', { l: { tipo: 'saida', conta_id: ids.banco, parcelas: 1, ...l } });
    // Doze anos: o IPVA em janeiro de cada ano, R$ 1.000,00 mais um real por ano, entre contas do mês.
    for (let ano = 2015; ano <= 2026; ano++) {
      await lancar({ valor: 100000 + (ano - 2015) * 100, data: `${ano}-01-20`, descricao: 'IPVA do carro' });
      for (let d = 1; d <= 28; d += 3)
        await lancar({ valor: 5000, data: `${ano}-01-${String(d).padStart(2, '0')}`, descricao: `Mercado ${d}` });
    }
    await ponte('auth_sair', {});
    // Outra pessoa com o seu IPVA: não aparece para a primeira.
    await ponte('auth_cadastrar', { nome: 'Bia', login: 'bia', senha: 'segredo2' });
    const dela = await conta({ nome: 'Banco da Bia', tipo: 'banco' });
    await ponte('lancamento_criar', { l: { tipo: 'saida', conta_id: dela, parcelas: 1, valor: 777, data: '2020-01-01', descricao: 'IPVA da moto' } });
    await ponte('auth_sair', {});
    navegador = await abrirChromium();
    pagina = await novaPagina(await navegador.newContext({ viewport: { width: 1200, height: 780 } }));
    await entrarComNovoUsuario(pagina, programa.url, { cadastrar: false });
  });

  after(async () => {
    await navegador?.close();
    await programa?.encerrar();
  });

  test('"ipva" sem acento nem maiúscula acha o IPVA dos doze anos, com o total', async () => {
    await pagina.keyboard.press('Control+f');
    assert.equal(await buscar().evaluate((el) => el === document.activeElement), true);
    await buscar().pressSequentially('ipva');
    await pagina.getByRole('heading', { name: 'Busca' }).waitFor();
    await pagina.locator('.resumo-busca', { hasText: '12 lançamentos encontrados' }).waitFor();
    // 12 × R$ 1.000,00 + (0 + 1 + ... + 11) × R$ 1,00.
    assert.match(await resumo(), /Saídas R\$ 12\.066,00/);
    assert.equal(await linhas().count(), 12);
    const datas = await linhas().locator('.col-data').allTextContents();
    assert.deepEqual(datas, Array.from({ length: 12 }, (_, i) => `20/01/${2026 - i}`));
    assert.equal(await pagina.getByText('IPVA da moto').count(), 0);
  });

  test('os filtros combinam com o texto e ficam guardados ao ir a um mês e voltar', async () => {
    await campo(pagina, 'De').fill('2020-01-01');
    await campo(pagina, 'Até').fill('2022-12-31');
    await pagina.locator('.resumo-busca', { hasText: '3 lançamentos encontrados' }).waitFor();
    // Enter numa linha abre o mês dela em Lançamentos, com a linha em foco.
    await linhas().first().focus();
    await pagina.keyboard.press('Enter');
    await pagina.getByRole('heading', { name: 'Lançamentos' }).waitFor();
    await pagina.locator('.seletor-mes', { hasText: '2022' }).waitFor();
    const focada = pagina.locator('tr.em-foco');
    await focada.waitFor();
    assert.match(await focada.textContent(), /IPVA do carro/);
    assert.equal(await focada.evaluate((el) => el === document.activeElement), true);
    // "/" fora de um campo volta à busca, com o texto e o período de antes.
    await pagina.locator('body').press('/');
    await pagina.getByRole('heading', { name: 'Busca' }).waitFor();
    assert.equal(await buscar().inputValue(), 'ipva');
    assert.equal(await campo(pagina, 'De').inputValue(), '2020-01-01');
    await pagina.locator('.resumo-busca', { hasText: '3 lançamentos encontrados' }).waitFor();
    // Um clique numa linha também abre o mês.
    await linhas().filter({ hasText: '20/01/2020' }).click();
    await pagina.locator('.seletor-mes', { hasText: '2020' }).waitFor();
    await pagina.locator('tr.em-foco', { hasText: 'IPVA do carro' }).waitFor();
    // Uma seção aberta pela barra lateral sai da busca.
    await secao('Início');
    assert.equal(await pagina.getByRole('heading', { name: 'Busca' }).count(), 0);
  });
});
