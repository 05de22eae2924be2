// A tela Sobre no Chromium contra o executável real; o site do fabricante é simulado pela
// própria página de testes (nenhuma chamada sai da máquina).
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  abrirChromium,
  campo,
  controles,
  entrarComNovoUsuario,
  iniciarPrograma,
  novaPagina,
  VERSAO,
} from './apoio.mjs';

// Versões do site em relação à instalada: o prefixo "1.2" não é mais nova que "1.2.1"; "1.2.10"
// é (a comparação é por número, não por texto).
const PREFIXO = VERSAO.split('.').slice(0, 2).join('.');
const MAIS_NOVA = VERSAO.replace(/\d+$/, (n) => String(Number(n) + 9));

describe('sobre: atualização e avisos', () => {
  let programa;
  let navegador;
  let contexto;
  let pagina;
  let botao;
  let site;

  const resultado = () => pagina.locator('.resultado-verificacao');
  const descritor = () => `${site}/download/zeviduzo/versao.json*`;
  // Responde ao pedido do descritor de versão como o site responderia (ou não).
  async function siteResponde(resposta) {
    await contexto.unroute(descritor());
    await contexto.route(descritor(), resposta);
  }
  async function verificar() {
    await botao('Verificar atualização').click();
  }

  before(async () => {
    programa = await iniciarPrograma();
    navegador = await abrirChromium();
    contexto = await navegador.newContext({ viewport: { width: 1200, height: 800 } });
    pagina = await novaPagina(contexto);
    ({ botao } = controles(pagina));
    await entrarComNovoUsuario(pagina, programa.url);
    await pagina.getByRole('navigation', { name: 'Seções' }).getByRole('button', { name: 'Sobre' }).click();
    site = (await pagina.locator('.dado', { hasText: 'Site' }).getByRole('button').textContent()).trim();
  });

  after(async () => {
    await navegador?.close();
    await programa?.encerrar();
  });

  test('site fora do ar, com erro, com resposta estranha ou lento: uma mensagem clara e o botão de volta', async () => {
    const casos = [
      [(r) => r.abort('internetdisconnected'), 'Não foi possível acessar o site. Verifique sua conexão com a internet.'],
      [(r) => r.fulfill({ status: 500, body: 'erro' }), 'O site respondeu com erro (500). Tente mais tarde.'],
      [(r) => r.fulfill({ status: 200, body: '{"versao": ' }), 'O site respondeu algo que não é uma descrição de versão. Tente mais tarde.'],
      [(r) => r.fulfill({ status: 200, json: { versao: PREFIXO } }), `Você já está com a versão mais recente (${VERSAO}).`],
      [
        async (r) => {
          await new Promise((fim) => setTimeout(fim, 10000));
          await r.fulfill({ status: 200, json: { versao: '9.0.0' } }).catch(() => {});
        },
        'Não foi possível acessar o site. Verifique sua conexão com a internet.',
      ],
    ];
    for (const [resposta, texto] of casos) {
      await siteResponde(resposta);
      await verificar();
      await resultado().filter({ hasText: texto }).waitFor({ timeout: 15000 });
      assert.equal(await botao('Verificar atualização').isDisabled(), false);
    }
  });

  test('versão nova: as seis primeiras novidades; "Cancelar" deixa o aviso e não abre nada', async () => {
    const novidades = Array.from({ length: 8 }, (_, i) => `novidade ${i + 1}`);
    await siteResponde((r) => r.fulfill({ status: 200, json: { versao: MAIS_NOVA, novidades } }));
    await verificar();
    const pergunta = pagina.getByRole('dialog', { name: 'Nova versão' });
    await pergunta.getByText(`A versão ${MAIS_NOVA} está disponível (você usa a ${VERSAO}).`, { exact: false }).waitFor();
    const texto = await pergunta.locator('.texto-mensagem').textContent();
    assert.ok(texto.includes('• novidade 6') && !texto.includes('novidade 7'));
    await botao('Cancelar', pergunta).click();
    await resultado().filter({ hasText: `A versão ${MAIS_NOVA} está disponível. Atualize quando quiser por esta tela.` }).waitFor();
  });

  test('"Sim" e o backup cancelado: abre a página de download mesmo assim', async () => {
    await contexto.route(`${site}/download/zeviduzo/`, (r) => r.fulfill({ status: 200, body: 'download' }));
    await verificar();
    await botao('Sim', pagina.getByRole('dialog', { name: 'Nova versão' })).click();
    await botao('Sim', pagina.getByRole('dialog', { name: 'Backup antes de atualizar' })).click();
    const janelaNova = pagina.waitForEvent('popup');
    await botao('Cancelar', pagina.getByRole('dialog', { name: 'Salvar arquivo' })).click();
    const aberta = await janelaNova;
    await aberta.waitForURL(`${site}/download/zeviduzo/`);
    await aberta.close();
    await resultado().filter({ hasText: 'A página de download foi aberta no navegador.' }).waitFor();
  });

  test('avisos: validações, falha de rede e o cadastro enviado', async () => {
    let recebido = null;
    const avisos = pagina.locator('.painel', { hasText: 'Receber avisos de atualização' });
    assert.equal(await campo(pagina, 'Nome').inputValue(), 'Ana Souza');
    await campo(pagina, 'E-mail').fill('ana@exemplo');
    await botao('Enviar', avisos).click();
    await avisos.getByRole('alert').filter({ hasText: 'Informe um e-mail válido.' }).waitFor();
    await campo(pagina, 'E-mail').fill('a@b.c');
    await botao('Enviar', avisos).click();
    await avisos.getByRole('alert').filter({ hasText: 'Marque a autorização para podermos entrar em contato.' }).waitFor();
    await avisos.getByRole('checkbox').check();

    await contexto.route(`${site}/`, (r) => r.abort('internetdisconnected'));
    await botao('Enviar', avisos).click();
    await avisos.getByRole('alert').filter({ hasText: 'Não foi possível enviar. Verifique sua conexão com a internet.' }).waitFor();
    assert.equal(await campo(pagina, 'E-mail').inputValue(), 'a@b.c');

    await contexto.unroute(`${site}/`);
    await contexto.route(`${site}/`, (r) => {
      recebido = [r.request().method(), r.request().headers()['content-type'], r.request().postData()];
      return r.fulfill({ status: 200, body: 'ok' });
    });
    await botao('Enviar', avisos).click();
    await avisos.getByText('✓ Cadastro enviado em 15/03/2026. Você será avisado quando houver uma nova versão.').waitFor();
    assert.deepEqual(recebido, [
      'POST',
      'application/x-www-form-urlencoded',
      `form-name=avisos-zeviduzo&nome=Ana+Souza&email=a%40b.c&telefone=&versao=${VERSAO}`,
    ]);
    await botao('Enviar outro cadastro').click();
    await campo(pagina, 'E-mail').waitFor();
  });
});
