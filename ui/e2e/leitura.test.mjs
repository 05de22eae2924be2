// O que uma pessoa lê, no Chromium contra o executável real, com página e programa em 15/03/2026:
// um mês de nomes longos inteiro a 1 200 px, o mês de 250 linhas pronto até a última, um número
// só para o disponível do cartão com fatura vencida, o "-50" do saldo inicial, a fatura que abre,
// o estorno, os últimos lançamentos até hoje, o relatório impresso, os gráficos e a restauração
// de um arquivo que não é backup.
import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  abrirChromium,
  campo,
  capturar,
  chamarPonte,
  contraste,
  controles,
  entrarComNovoUsuario,
  iniciarPrograma,
  linhasDoBanco,
  novaPagina,
  R,
} from './apoio.mjs';

// Um mês típico com nomes longos: descrições de até 60 caracteres, contas e categorias de até 22.
const DESCRICOES = [
  'Supermercado Pão de Açúcar, compra grande do mês',
  'Farmácia São João: remédios da vó e vitaminas',
  'Posto Ipiranga da avenida, gasolina aditivada',
  'Restaurante Sabor Caseiro (almoço de domingo)',
  'Mensalidade da academia Corpo em Movimento',
  'Padaria',
  'Conserto da máquina de lavar roupa, peça nova',
  'Presente de aniversário da Helena (livros e jogos)',
];
const CATEGORIAS = ['Alimentação fora de casa', 'Saúde e bem-estar', 'Casa e manutenção', 'Educação'];

describe('leitura', () => {
  let programa;
  let navegador;
  let pagina;
  let botao, dialogo, secao;
  const ids = {};

  const banco = (sql) => linhasDoBanco(programa.dados, sql);
  const ponte = (comando, args) => chamarPonte(programa.url, comando, args);
  const texto = (t) => t.replace(/\u00a0/g, ' ');
  const rolar = (y) => pagina.evaluate((y) => (document.querySelector('.conteudo').scrollTop = y), y);

  before(async () => {
    programa = await iniciarPrograma({ hoje: '2026-03-15' });
    await ponte('auth_cadastrar', { nome: 'Ana Souza', login: 'ana', senha: 'segredo1' });
    const conta = (c) => ponte('conta_salvar', { c: { saldo_inicial: 0, limite: 0, cor: '#2563eb', ativa: true, ...c } });
    ids.banco = await conta({ nome: 'Banco do Brasil Corrente', tipo: 'banco', saldo_inicial: 100000000 });
    ids.itau = await conta({ nome: 'Itaú Personnalité Visa', tipo: 'cartao', limite: 300000, dia_fechamento: 1, dia_vencimento: 10, cor: '#ca8a04' });
    ids.nubank = await conta({ nome: 'Nubank Ultravioleta', tipo: 'cartao', limite: 500000, dia_fechamento: 25, dia_vencimento: 5, cor: '#0ea5e9' });
    const categorias = [];
    for (const nome of CATEGORIAS) categorias.push(await ponte('categoria_salvar', { c: { nome, tipo: 'saida', cor: '#9333ea' } }));
    const lancar = (l) => ponte('lancamento_criar', { l: { tipo: 'saida', conta_id: ids.banco, parcelas: 1, ...l } });
    // Fevereiro no Itaú (fecha dia 1, vence dia 10): a fatura de março venceu em 10/03 sem ser paga.
    await lancar({ conta_id: ids.itau, valor: 40000, data: '2026-02-05', descricao: 'Passagem de ônibus' });
    // 250 linhas em março, de 1 a 15; uma em cada quatro parcelada no Nubank.
    for (let i = 0; i < 250; i++) {
      const cartao = i % 4 === 0;
      await lancar({
        conta_id: cartao ? ids.nubank : ids.banco,
        categoria_id: categorias[i % categorias.length],
        valor: 1000 + i,
        parcelas: cartao ? 6 : 1,
        data: `2026-03-${String(1 + (i % 15)).padStart(2, '0')}`,
        descricao: DESCRICOES[i % DESCRICOES.length],
      });
    }
    await ponte('auth_sair', {});
    navegador = await abrirChromium();
    pagina = await novaPagina(await navegador.newContext({ viewport: { width: 1200, height: 780 } }));
    ({ botao, dialogo, secao } = controles(pagina));
    await entrarComNovoUsuario(pagina, programa.url, { cadastrar: false });
  });

  after(async () => {
    await navegador?.close();
    await programa?.encerrar();
  });

  test('a 1 200 px, descrições, categorias, contas, parcela e fatura aparecem inteiras', async () => {
    await secao('Lançamentos');
    const tabela = pagina.locator('.tabela.lancamentos');
    await tabela.locator('tr.linha-lanc').first().waitFor();
    await capturar(pagina, 'lancamentos-nomes-longos-1200');
    const cortados = () =>
      tabela.evaluate((t) => {
        const cortado = (el) => el.scrollHeight > el.clientHeight + 1 || el.scrollWidth > el.clientWidth + 1;
        const fora = (el) => {
          const celula = el.closest('td').getBoundingClientRect();
          const r = el.getBoundingClientRect();
          return r.left < celula.left || r.right > celula.right || r.bottom > celula.bottom;
        };
        const achados = [];
        for (const tr of t.querySelectorAll('tr.linha-lanc')) {
          for (const el of tr.querySelectorAll('.duas-linhas, .cortado')) if (cortado(el)) achados.push(el.textContent);
          for (const el of tr.querySelectorAll('.parcela, .col-conta .pequeno, .col-valor, .col-data')) if (fora(el)) achados.push(el.textContent);
        }
        return achados;
      });
    const vistos = new Set();
    for (let y = 0; vistos.size < 250; y += 600) {
      await rolar(y);
      await pagina.waitForTimeout(50);
      assert.deepEqual(await cortados(), [], `cortado perto de ${y} px`);
      for (const i of await tabela.locator('tr.linha-lanc').evaluateAll((trs) => trs.map((tr) => tr.getAttribute('aria-rowindex'))))
        vistos.add(i);
      assert.ok(y < 40000, 'a rolagem chegou ao fim sem ver as 250 linhas');
    }
    await rolar(0);
  });

  test('o mês de 250 linhas: só as linhas à vista no documento, o fim ao rolar, os totais de todas', async () => {
    const tabela = pagina.locator('.tabela.lancamentos');
    assert.equal(await tabela.getAttribute('aria-rowcount'), '252');
    const noDocumento = await tabela.locator('tr.linha-lanc').count();
    assert.ok(noDocumento < 80, `${noDocumento} linhas no documento`);
    // Todas as linhas têm a mesma altura: a lista desenha pela conta, sem medir cada uma.
    const alturas = await tabela.locator('tr.linha-lanc').evaluateAll((trs) => new Set(trs.map((tr) => tr.getBoundingClientRect().height)).size);
    assert.equal(alturas, 1);
    await rolar(1e6);
    const ultima = tabela.locator('tr[aria-rowindex="251"]');
    await ultima.waitFor();
    assert.match(await ultima.locator('td').first().textContent(), /^01\/03\/2026$/);
    const [caixa, linha] = await Promise.all([pagina.locator('.conteudo').boundingBox(), ultima.boundingBox()]);
    assert.ok(linha.y + linha.height <= caixa.y + caixa.height, 'a última linha está à vista');
    // As saídas do rodapé somam as 250 linhas, não só as desenhadas.
    const [{ saidas }] = banco("SELECT SUM(valor) AS saidas FROM lancamentos WHERE data LIKE '2026-03-%' AND tipo = 'saida'");
    const reais = `R$ ${Math.floor(saidas / 100).toLocaleString('pt-BR')},${String(saidas % 100).padStart(2, '0')}`;
    await tabela.locator('tfoot').getByText(R(reais)).first().waitFor();
    await rolar(0);
  });

  test('cartão com fatura vencida: placa, compromissos e simulação dizem o mesmo disponível', async () => {
    await secao('Cartões de crédito');
    const placa = pagina.locator('.cartao-visual', { hasText: 'Itaú Personnalité Visa' });
    // R$ 3.000,00 de limite menos a fatura vencida de R$ 400,00.
    await placa.getByText(R('Disponível R$ 2.600,00 de R$ 3.000,00')).waitFor();
    const limites = pagina.locator('.compromissos table.limites tbody tr', { hasText: 'Itaú Personnalité Visa' });
    assert.equal(texto(await limites.textContent()), 'Itaú Personnalité VisaR$ 3.000,00R$ 400,00R$ 2.600,000');
    // A vencida aparece no mês atual, marcada.
    const marco = pagina.locator('.compromissos table').first().locator('tbody tr', { hasText: 'Março/2026' });
    assert.match(texto(await marco.textContent()), /^Março\/2026R\$ 400,00Vencida/);
    // Placas, legenda e tabelas na mesma ordem.
    const ordem = await pagina.locator('.cartao-visual .nome').allTextContents();
    assert.deepEqual(ordem, ['Itaú Personnalité Visa', 'Nubank Ultravioleta']);
    assert.deepEqual(await pagina.locator('.compromissos .legenda > .linha').allTextContents().then((l) => l.map((t) => t.trim())), ordem);
    assert.deepEqual(await pagina.locator('.compromissos table.limites tbody tr td:first-child').allTextContents(), ordem);

    await placa.click();
    await botao('Simular compra').click();
    await campo(pagina, 'Valor total da compra (R$)').fill('100,00');
    await dialogo().getByText(/Limite disponível depois da compra: R\$\s2\.500,00/).waitFor();
    await pagina.keyboard.press('Escape');
    await dialogo().waitFor({ state: 'detached' });

    // O texto da placa contrasta com a cor clara do cartão.
    const [cor, fundo] = await placa.evaluate((el) => [getComputedStyle(el).color, getComputedStyle(el).backgroundColor]);
    assert.ok(contraste(cor, fundo) >= 4.5, `${cor} sobre ${fundo}`);
  });

  test('a tela de cartões abre na fatura a pagar: a vencida, ou a aberta atual e nunca uma futura', async () => {
    const escolhida = () => pagina.getByRole('listbox').getByRole('option', { selected: true }).textContent();
    await secao('Contas e carteira');
    await secao('Cartões de crédito');
    assert.match(await escolhida(), /^Março\/2026.*Vencida$/);
    // O Nubank só tem faturas abertas, até agosto: abre na de abril, a próxima a fechar.
    await pagina.locator('.cartao-visual', { hasText: 'Nubank' }).click();
    await pagina.getByRole('listbox', { name: 'Faturas do cartão Nubank Ultravioleta' }).getByRole('option').nth(5).waitFor();
    await secao('Contas e carteira');
    await secao('Cartões de crédito');
    await pagina.locator('.cartao-visual', { hasText: 'Nubank' }).click();
    await pagina.locator('.cabecalho-fatura h2', { hasText: 'Nubank Ultravioleta' }).waitFor();
    assert.match(await escolhida(), /^Abril\/2026/);
  });

  test('"+ Estorno" lança a devolução no cartão mostrado e ela abate a fatura', async () => {
    await botao('+ Estorno').click();
    const d = pagina.getByRole('dialog', { name: 'Estorno no cartão' });
    await d.waitFor();
    const cartao = campo(pagina, 'Cartão');
    assert.equal(await cartao.locator('option:checked').textContent(), 'Nubank Ultravioleta (cartão)');
    await campo(pagina, 'Valor (R$)').fill('25,00');
    await campo(pagina, 'Descrição').fill('Devolução da cadeira');
    await campo(pagina, 'Descrição').press('Enter');
    await d.waitFor({ state: 'detached' });
    assert.deepEqual(banco("SELECT tipo, conta_id, valor, fatura_ref FROM lancamentos WHERE descricao = 'Devolução da cadeira'"), [
      { tipo: 'entrada', conta_id: ids.nubank, valor: 2500, fatura_ref: '2026-04' },
    ]);
    await pagina.locator('.tabela tr', { hasText: 'Devolução da cadeira' }).waitFor();
  });

  test('"-50" no saldo inicial marca "Saldo negativo"; "1e5" diz o que ficou de fora', async () => {
    await secao('Contas e carteira');
    await botao('+ Nova conta').click();
    await campo(pagina, 'Nome').fill('Cheque especial');
    await campo(pagina, 'Saldo inicial (R$)').fill('');
    await campo(pagina, 'Saldo inicial (R$)').pressSequentially('-50');
    assert.equal(await pagina.getByLabel('Saldo negativo').isChecked(), true);
    await dialogo().getByRole('status').filter({ hasText: 'O sinal de menos marcou “Saldo negativo”.' }).waitFor();
    await botao('Salvar', dialogo()).click();
    await dialogo().waitFor({ state: 'detached' });
    assert.deepEqual(banco("SELECT saldo_inicial FROM contas WHERE nome = 'Cheque especial'"), [{ saldo_inicial: -5000 }]);

    await botao('+ Nova conta').click();
    await campo(pagina, 'Saldo inicial (R$)').fill('');
    await campo(pagina, 'Saldo inicial (R$)').pressSequentially('1e5');
    assert.equal(await campo(pagina, 'Saldo inicial (R$)').inputValue(), '15');
    await dialogo().getByRole('status').filter({ hasText: 'Só números, vírgula e ponto: “e” ficou de fora.' }).waitFor();
    assert.equal(await pagina.getByLabel('Saldo negativo').isChecked(), false);
    await pagina.keyboard.press('Escape');
  });

  test('"Últimos lançamentos do mês" mostra o que foi lançado hoje, não as parcelas de datas futuras', async () => {
    await ponte('lancamento_criar', {
      l: { tipo: 'saida', conta_id: ids.banco, valor: 777, data: '2026-03-28', descricao: 'Agendado para o fim do mês', parcelas: 1 },
    });
    await ponte('lancamento_criar', {
      l: { tipo: 'saida', conta_id: ids.banco, valor: 1234, data: '2026-03-15', descricao: 'Comprado hoje', parcelas: 1 },
    });
    await secao('Início');
    const ultimos = pagina.locator('.painel', { hasText: 'Últimos lançamentos do mês' });
    await ultimos.getByText('Comprado hoje').waitFor();
    assert.equal(await ultimos.getByText('Agendado para o fim do mês').count(), 0);
    const datas = await ultimos.locator('.col-data').allTextContents();
    assert.ok(datas.every((d) => d === '15/03/2026'), datas.join());
  });

  test('os nomes dos meses do gráfico ficam com 11 px em qualquer largura', async () => {
    await secao('Relatórios');
    const rotulo = pagina.locator('.rotulos-grafico span', { hasText: 'Mar' });
    for (const largura of [980, 1400]) {
      await pagina.setViewportSize({ width: largura, height: 780 });
      assert.equal(await rotulo.evaluate((el) => getComputedStyle(el).fontSize), '11px', `${largura} px`);
      const caixa = await rotulo.boundingBox();
      assert.ok(caixa.height < 20, `${largura} px: ${caixa.height}`);
    }
    await pagina.setViewportSize({ width: 1200, height: 780 });
  });

  test('restaurar um arquivo que não é backup: o motivo aparece e nada é perguntado', async () => {
    const arquivo = path.join(programa.dados, 'planilha.db');
    await writeFile(arquivo, 'Data;Descrição;Valor\r\n15/03/2026;Padaria;-12,00\r\n');
    await secao('Configurações');
    await botao('Restaurar um backup').click();
    await campo(pagina, 'Arquivo').fill(arquivo);
    await botao('Abrir', dialogo()).click();
    await pagina.locator('.conteudo > .erro', { hasText: 'Este arquivo não é um backup do Marvu Zazoriza.' }).waitFor();
    assert.equal(await pagina.getByRole('dialog').count(), 0);
    assert.equal(banco("SELECT COUNT(*) AS n FROM contas WHERE nome = 'Cheque especial'")[0].n, 1);
  });

  test('o relatório impresso diz qual é e de quando, sem as setas do ano', async () => {
    await secao('Relatórios');
    await pagina.emulateMedia({ media: 'print' });
    const titulo = pagina.locator('.titulo-impressao');
    assert.equal(await titulo.textContent(), 'Fluxo de caixa anual de 2026');
    assert.equal(await titulo.isVisible(), true);
    assert.equal(await pagina.getByRole('button', { name: 'Ano anterior' }).isVisible(), false);
    await pagina.emulateMedia({ media: 'screen' });
    assert.equal(await titulo.isVisible(), false);
    await botao('Por categoria').click();
    await pagina.emulateMedia({ media: 'print' });
    assert.equal(await titulo.textContent(), 'Saídas por categoria, de 01/03/2026 a 31/03/2026');
    assert.equal(await pagina.getByLabel('Início').isVisible(), false);
    await pagina.emulateMedia({ media: 'screen' });
  });
});
