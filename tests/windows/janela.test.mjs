// A janela do programa do Windows sob o Wine, numa tela do Xvfb: um navegador de teste,
// registrado como o Edge, recebe a linha de comando do programa; o Chromium do Playwright abre a
// página pelo arquivo que ela indica; os seletores e as perguntas do Win32 são respondidos pelo
// teclado, com o xdotool.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, describe, test } from 'node:test';
import { abrirChromium, ate, chamarPonte, controles, entrarPelaTela } from '../../ui/e2e/apoio.mjs';

const { WINEPREFIX, DISPLAY, MARVU_EXE_WINDOWS, MARVU_NAVEGADOR_TESTE } = process.env;
const CHAVE_EDGE = 'HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\msedge.exe';
const esperar = (ms) => new Promise((r) => setTimeout(r, ms));
const literal = (texto) => texto.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

// Z: é a raiz do Linux sob o Wine; as outras unidades, as ligações do prefixo.
const noWindows = (caminho) => `Z:${caminho.replaceAll('/', '\\')}`;
function noLinux(caminho) {
  const [, unidade, resto] = /^([A-Za-z]):[\\/](.*)$/.exec(caminho);
  const raiz = fs.realpathSync(path.join(WINEPREFIX, 'dosdevices', `${unidade.toLowerCase()}:`));
  return path.join(raiz, ...resto.split(/[\\/]/));
}

const wine = (...args) => execFileSync('wine', args, { stdio: 'ignore' });

// As janelas visíveis com esse título (o xdotool sai com erro quando não acha nenhuma, ou quando
// uma janela some no meio da busca).
function janelas(titulo) {
  try {
    const ids = execFileSync('xdotool', ['search', '--onlyvisible', '--name', `^${titulo}$`], {
      encoding: 'utf8',
      stdio: ['ignore', 'pipe', 'ignore'],
    });
    return ids.split('\n').filter(Boolean);
  } catch {
    return [];
  }
}

// Espera a janela e põe o ponteiro sobre a barra dela: sem gerenciador de janelas, o teclado vai
// para a janela sob o ponteiro.
async function janela(titulo) {
  const id = await ate(`a janela "${titulo}"`, () => janelas(titulo)[0]);
  execFileSync('xdotool', ['mousemove', '--window', id, '60', '8']);
  await esperar(500);
  return id;
}
const teclas = (...t) => execFileSync('xdotool', ['key', '--delay', '150', ...t]);
const digitar = (texto) => execFileSync('xdotool', ['type', '--delay', '60', texto]);
const sumiu = (titulo) => ate(`a janela "${titulo}" fechar`, () => janelas(titulo).length === 0);

const impressao = (arquivo) =>
  fs.existsSync(arquivo) ? createHash('sha256').update(fs.readFileSync(arquivo)).digest('hex') : null;

describe('a janela do programa do Windows', () => {
  let temporaria, dados, linha;
  let programa;
  let navegador, pagina;
  let botao, secao;
  let backup, excluida, url;
  const banco = () => path.join(dados, 'com.marvutec.zeviduzo', 'zeviduzo.db');

  // O programa sem opções: a janela. O navegador de teste grava a linha em MARVU_NAVEGADOR_LINHA.
  const iniciar = () => {
    const p = spawn('wine', [MARVU_EXE_WINDOWS], {
      env: {
        ...process.env,
        MARVU_ZAZORIZA_DADOS: noWindows(path.join(dados, 'com.marvutec.zeviduzo')),
        MARVU_NAVEGADOR_LINHA: noWindows(linha),
      },
      stdio: ['ignore', 'pipe', 'ignore'],
    });
    p.saida = '';
    p.stdout.on('data', (d) => (p.saida += d));
    p.fim = new Promise((resolve) => p.on('exit', (codigo) => resolve(codigo)));
    return p;
  };

  // A resposta de um serviço da página (os diálogos vão pela ponte, como os comandos).
  const resposta = (servico) =>
    pagina.waitForResponse((r) => r.url().endsWith(`/ipc/${encodeURIComponent(servico)}`)).then((r) => r.json());

  before(async () => {
    assert.ok(WINEPREFIX && DISPLAY, 'rode por com_tela.sh, com WINEPREFIX (um prefixo só dos testes)');
    temporaria = fs.mkdtempSync(path.join(os.tmpdir(), 'marvu-janela-'));
    dados = path.join(temporaria, 'dados');
    linha = path.join(temporaria, 'linha.txt');
    wine('reg', 'add', CHAVE_EDGE, '/ve', '/d', noWindows(MARVU_NAVEGADOR_TESTE), '/f');
    programa = iniciar();
    navegador = await abrirChromium();
    pagina = await (await navegador.newContext({ viewport: { width: 1200, height: 780 } })).newPage();
    ({ botao, secao } = controles(pagina));
  });

  after(async () => {
    await navegador?.close();
    if (programa?.exitCode === null) programa.kill();
    try {
      wine('reg', 'delete', CHAVE_EDGE, '/f');
    } catch {}
    if (temporaria) fs.rmSync(temporaria, { recursive: true, force: true });
  });

  test('abre o navegador registrado como o Edge, em modo aplicativo, sem a chave na linha de comando', async () => {
    const lida = () => fs.existsSync(linha) && fs.readFileSync(linha, 'utf8');
    const texto = await ate('a linha de comando do navegador', lida);
    const perfil = noWindows(path.join(dados, 'com.marvutec.zeviduzo', 'navegador'));
    // No centro da tela (a do Xvfb: sem barra de tarefas, a área de trabalho é a tela toda).
    const tela = execFileSync('xdotool', ['getdisplaygeometry'], { encoding: 'utf8' });
    const [largura, altura] = tela.split(' ').map(Number);
    const [x, y] = [(largura - 1200) / 2, (altura - 780) / 2];
    const partes = new RegExp(
      `^"${literal(noWindows(MARVU_NAVEGADOR_TESTE))}" --app="(file:///[^"]+/abrir\\.html)" ` +
        `--user-data-dir="${literal(perfil)}" --window-size=1200,780 --window-position=${x},${y} ` +
        '--no-first-run --no-default-browser-check\r?\n$',
    ).exec(texto);
    assert.ok(partes, `linha de comando inesperada: ${texto}`);
    assert.doesNotMatch(texto, /chave/);

    // O arquivo leva à ponte com a chave e janela=1: a página pede os diálogos ao programa.
    const arquivo = noLinux(decodeURIComponent(new URL(partes[1]).pathname).slice(1));
    url = /location\.replace\("([^"]+)"\)/.exec(fs.readFileSync(arquivo, 'utf8'))[1];
    assert.match(url, /^http:\/\/127\.0\.0\.1:\d+\/#chave=[0-9a-f]{64}&janela=1$/);
    await chamarPonte(url, 'auth_cadastrar', { nome: 'Ana Souza', login: 'ana', senha: 'segredo1' });
    await pagina.goto(pathToFileURL(arquivo).href);
    await pagina.waitForURL(/^http:\/\/127\.0\.0\.1:\d+\/$/);
    await entrarPelaTela(pagina);
  });

  test('salvar: o backup vai para o caminho digitado, com acento e espaço', async () => {
    const destino = (backup = path.join(temporaria, 'cópia de segurança.db'));
    await secao('Configurações');
    await botao('Fazer backup agora').click();
    await janela('Salvar');
    teclas('ctrl+a');
    digitar(noWindows(destino));
    teclas('Return');
    await sumiu('Salvar');
    await pagina.getByRole('status').filter({ hasText: `Backup salvo em ${noWindows(destino)}` }).waitFor();
    assert.equal(fs.readFileSync(destino).subarray(0, 15).toString(), 'SQLite format 3');
  });

  test('abrir: Esc fecha o seletor e nada acontece', async () => {
    const respondido = resposta('plataforma:abrir');
    await botao('Restaurar um backup').click();
    await janela('Abrir');
    teclas('Escape');
    assert.equal(await respondido, null);
    await sumiu('Abrir');
    await botao('Restaurar um backup').and(pagina.locator(':enabled')).waitFor();
    assert.equal(await pagina.getByRole('alert').count(), 0, 'nenhum erro na tela');
    assert.deepEqual(janelas('Marvu Zazoriza'), [], 'nenhuma pergunta depois do Esc');
  });

  test('pergunta destrutiva: Enter escolhe "Cancelar"; "Sim" exclui', async () => {
    await secao('Categorias');
    const item = pagina.locator('.lista-item').first();
    excluida = (await item.locator('.nome-categoria .cortado').first().textContent()).trim();
    const linhaDela = pagina.locator('.lista-item', { hasText: excluida });

    let respondido = resposta('plataforma:mensagem');
    await botao('Excluir', item).click();
    await janela('Marvu Zazoriza');
    teclas('Return');
    assert.equal(await respondido, 1);
    await sumiu('Marvu Zazoriza');
    await esperar(500);
    assert.equal(await linhaDela.count(), 1, 'Cancelar não exclui');

    respondido = resposta('plataforma:mensagem');
    await botao('Excluir', linhaDela).click();
    await janela('Marvu Zazoriza');
    teclas('shift+Tab', 'Return');
    assert.equal(await respondido, 0);
    await linhaDela.waitFor({ state: 'detached' });
  });

  test('um segundo programa na mesma pasta avisa que já está aberto e sai sem tocar no banco', async () => {
    // Com um lançamento e ainda sem as estatísticas (o primeiro só as colhe ao fechar), quem abrisse
    // o banco já gravaria nele.
    const conta = await chamarPonte(url, 'conta_salvar', {
      c: { nome: 'Banco', tipo: 'banco', saldo_inicial: 0, limite: 0, cor: '#2563eb', ativa: true },
    });
    await chamarPonte(url, 'lancamento_criar', {
      l: { tipo: 'saida', conta_id: conta, descricao: 'Padaria', valor: 1234, data: '2026-03-08', parcelas: 1 },
    });
    const antes = [impressao(banco()), impressao(`${banco()}-wal`), fs.statSync(linha).mtimeMs];
    const segundo = iniciar();
    await janela('Marvu Zazoriza');
    teclas('Return');
    assert.equal(await segundo.fim, 0);
    assert.deepEqual([impressao(banco()), impressao(`${banco()}-wal`), fs.statSync(linha).mtimeMs], antes);
  });

  test('fechar o navegador encerra o programa em até 5 s, com o banco fechado', async () => {
    wine('taskkill', '/IM', path.basename(MARVU_NAVEGADOR_TESTE));
    const codigo = await Promise.race([programa.fim, esperar(5000).then(() => 'ainda aberto')]);
    assert.equal(codigo, 0);
    assert.ok(!fs.existsSync(`${banco()}-wal`), 'sobrou o zeviduzo.db-wal');
    // A chave vai só ao arquivo privado da página, nunca à saída de quem abriu o programa.
    assert.doesNotMatch(programa.saida, /chave=/);
    // A categoria excluída sumiu do banco e continua no backup feito antes.
    const sql = `SELECT COUNT(*) FROM categorias WHERE nome = '${excluida}'`;
    const contar = (arquivo) => execFileSync('sqlite3', [arquivo, sql], { encoding: 'utf8' }).trim();
    assert.deepEqual([contar(banco()), contar(backup)], ['0', '1']);
  });
});
