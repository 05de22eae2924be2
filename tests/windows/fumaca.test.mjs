// O programa do Windows sob o Wine, no Chromium pela ponte: entrar, uma compra em 10x no cartão e
// as suas faturas, um backup e a restauração dele. EXECUTAVEL aponta para marvu-wine.sh.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  abrirChromium,
  campo,
  chamarPonte,
  consultarBanco,
  controles,
  entrarComNovoUsuario,
  iniciarPrograma,
} from '../../ui/e2e/apoio.mjs';

const R = (texto) => texto.replace(/ /g, '\u00a0');

describe('o programa do Windows', () => {
  let programa;
  let navegador;
  let pagina;
  let botao, dialogo, secao, salvar;

  before(async () => {
    programa = await iniciarPrograma();
    navegador = await abrirChromium();
    pagina = await (await navegador.newContext({ viewport: { width: 1200, height: 780 } })).newPage();
    ({ botao, dialogo, secao, salvar } = controles(pagina));
    await entrarComNovoUsuario(pagina, programa.url);
  });

  after(async () => {
    await navegador?.close();
    await programa?.encerrar();
  });

  test('compra em 10x no cartão: dez faturas de R$ 100,00, a primeira com a parcela 1/10', async () => {
    await secao('Cartões de crédito');
    await botao('Cadastrar meu primeiro cartão').click();
    await campo(pagina, 'Nome').fill('Visa');
    await campo(pagina, 'Limite (R$)').fill('5.000,00');
    await campo(pagina, 'Dia do fechamento').fill('25');
    await campo(pagina, 'Dia do vencimento').fill('5');
    await salvar();
    const placa = pagina.locator('.cartao-visual', { hasText: 'Visa' });
    await botao('+ Compra').click();
    await campo(pagina, 'Valor (R$)').fill('1.000,00');
    await campo(pagina, 'Pago com').selectOption({ label: 'Visa (cartão)' });
    await campo(pagina, 'Parcelas').fill('10');
    await campo(pagina, 'Descrição').fill('Geladeira');
    await salvar();
    await placa.getByText(R('Disponível R$ 4.000,00 de R$ 5.000,00')).waitFor();
    const faturas = pagina.locator('.lista-faturas .lista-item');
    await faturas.nth(9).waitFor();
    const textos = await faturas.allTextContents();
    assert.equal(textos.length, 10);
    for (const t of textos) assert.match(t.replace(/\u00a0/g, ' '), /R\$ 100,00/);
    await faturas.last().click();
    await pagina.locator('.tabela tbody tr', { hasText: 'Geladeira (1/10)' }).waitFor();
  });

  test('backup e restauração pelo programa do Windows', async () => {
    await secao('Configurações');
    await botao('Fazer backup agora').click();
    // Os caminhos da pessoa no Windows: Z: é a raiz do Linux sob o Wine.
    const arquivo = `Z:${path.join(programa.dados, 'copia de segurança.db')}`;
    await campo(pagina, 'Arquivo').fill(arquivo);
    await salvar();
    await pagina.locator('.ok', { hasText: `Backup salvo em ${arquivo}` }).waitFor();

    await chamarPonte(programa.url, 'categoria_salvar', { c: { nome: 'Depois do backup', tipo: 'saida', cor: '#000000' } });
    await botao('Restaurar um backup').click();
    await campo(pagina, 'Arquivo').fill(arquivo);
    await botao('Abrir', dialogo()).click();
    const pergunta = pagina.getByRole('dialog', { name: 'Restaurar backup' });
    await botao('Sim', pergunta).click();
    await pagina.locator('h1', { hasText: 'Entrar' }).waitFor();
    const banco = (sql) => JSON.parse(consultarBanco(programa.dados, sql) || '[]');
    assert.deepEqual(banco("SELECT nome FROM categorias WHERE nome = 'Depois do backup'"), []);
    assert.deepEqual(banco("SELECT COUNT(*) AS n FROM lancamentos WHERE descricao = 'Geladeira'"), [{ n: 10 }]);
  });
});
