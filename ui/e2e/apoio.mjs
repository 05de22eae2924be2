// Apoio dos testes ponta a ponta: o executável real em --navegador e o Chromium do Debian.
import { execFileSync, spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { mkdir, mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { build } from 'esbuild';
import { chromium } from 'playwright-core';

const RAIZ = path.resolve(import.meta.dirname, '../..');
export const EXECUTAVEL = process.env.EXECUTAVEL ?? path.join(RAIZ, 'build/marvu-zazoriza');
export const HOJE = new Date('2026-03-15T10:00:00');

// A versão do programa vem do project() do CMake, pelos dados do produto que a compilação grava
// junto do executável (cmake/pagina.cmake).
const PRODUTO = process.env.MARVU_PRODUTO ?? path.join(path.dirname(EXECUTAVEL), 'ui/produto.json');
export const VERSAO = JSON.parse(readFileSync(PRODUTO, 'utf8')).versao;

// Sobe o programa com uma pasta de dados nova e devolve o endereço que ele imprimiu. Com
// `hoje` (AAAA-MM-DD) o relógio do programa começa nesse dia, como o da página: a libfaketime
// entra direto no processo (o comando faketime ficaria no meio e o programa sobraria no fim).
export async function iniciarPrograma({ hoje } = {}) {
  const dados = await mkdtemp(path.join(tmpdir(), 'marvu-e2e-'));
  const relogio = hoje
    ? { LD_PRELOAD: '/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1', FAKETIME: `@${hoje} 10:00:00` }
    : {};
  const processo = spawn(EXECUTAVEL, ['--navegador', '--sem-abrir'], {
    env: { ...process.env, XDG_DATA_HOME: dados, HOME: dados, ...relogio },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const url = await new Promise((resolve, reject) => {
    const linhas = createInterface({ input: processo.stdout });
    linhas.on('line', (linha) => {
      const achado = /^Marvu Zazoriza: (http:\/\/127\.0\.0\.1:\d+\/#chave=[0-9a-f]{64})$/.exec(linha);
      if (achado) resolve(achado[1]);
    });
    processo.on('exit', (codigo) => reject(new Error(`o programa saiu com ${codigo} antes de imprimir o endereço`)));
    processo.on('error', (erro) => reject(new Error(`o programa não pôde ser iniciado: ${erro.message}`)));
  });
  return {
    url,
    dados,
    async encerrar() {
      processo.kill('SIGTERM');
      await rm(dados, { recursive: true, force: true });
    },
  };
}

export function abrirChromium() {
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-background-networking',
      '--disable-component-update',
      '--no-first-run',
    ],
  });
}

// Página nova com hoje fixo.
export async function novaPagina(contexto) {
  const pagina = await contexto.newPage();
  await pagina.clock.setFixedTime(HOJE);
  return pagina;
}

// Os achados de sempre numa página do programa: botão pelo nome, o diálogo aberto, uma seção da
// navegação e o "Salvar" que fecha o diálogo.
export function controles(pagina) {
  const botao = (nome, onde = pagina) => onde.getByRole('button', { name: nome, exact: true });
  const dialogo = () => pagina.getByRole('dialog');
  return {
    botao,
    dialogo,
    secao: (nome) => botao(nome, pagina.getByRole('navigation', { name: 'Seções' })).click(),
    async salvar(rotulo = 'Salvar') {
      await botao(rotulo, dialogo()).click();
      await dialogo().waitFor({ state: 'detached' });
    },
  };
}

// O controle de um campo rotulado, achado pelo nome que o rótulo lhe dá.
export function campo(pagina, rotulo) {
  return pagina.getByLabel(rotulo, { exact: true });
}

// Razão de contraste entre duas cores "rgb(r, g, b)" como o navegador as calcula.
export function contraste(a, b) {
  const luminancia = (cor) => {
    const [r, g, b] = cor.match(/\d+(\.\d+)?/g).slice(0, 3).map((v) => {
      const c = Number(v) / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [claro, escuro] = [luminancia(a), luminancia(b)].sort((x, y) => y - x);
  return (claro + 0.05) / (escuro + 0.05);
}

// Cor de uma propriedade da paleta (--painel, --lateral...) já resolvida pelo navegador.
export function corDaPaleta(pagina, propriedade) {
  return pagina.evaluate((p) => {
    const sonda = document.createElement('div');
    sonda.style.color = `var(${p})`;
    document.body.append(sonda);
    const cor = getComputedStyle(sonda).color;
    sonda.remove();
    return cor;
  }, propriedade);
}

export async function capturar(pagina, nome) {
  if (!process.env.CAPTURAS) return;
  await mkdir(process.env.CAPTURAS, { recursive: true });
  await pagina.screenshot({ path: path.join(process.env.CAPTURAS, `${nome}.png`) });
}

// Página de teste com os componentes compartilhados (e2e/vitrine), servida na origem do programa.
// Sem a chave no endereço quando a página finge estar na janela nativa.
export async function abrirVitrine(pagina, url, { comChave = true } = {}) {
  const r = await build({
    entryPoints: [path.join(import.meta.dirname, 'vitrine/Vitrine.tsx')],
    bundle: true,
    write: false,
    format: 'iife',
    jsx: 'automatic',
    jsxImportSource: 'preact',
    define: { __VERSAO__: JSON.stringify(VERSAO), __FABRICANTE__: JSON.stringify({ site: 'https://exemplo.invalid' }) },
    logLevel: 'error',
  });
  const html = `<!doctype html><html lang="pt-BR"><head><meta charset="utf-8">
<link rel="stylesheet" href="styles.css"></head><body><div id="root"></div><script src="vitrine.js"></script></body></html>`;
  const { origin, hash } = new URL(url);
  await pagina.route(`${origin}/vitrine.html`, (rota) => rota.fulfill({ contentType: 'text/html', body: html }));
  await pagina.route(`${origin}/vitrine.js`, (rota) =>
    rota.fulfill({ contentType: 'text/javascript', body: r.outputFiles[0].text }),
  );
  await pagina.goto(`${origin}/vitrine.html${comChave ? hash : ''}`);
}

// Chama um comando pela ponte, como a página faria (sem sessão: só comandos livres).
export async function chamarPonte(url, comando, args) {
  const { origin, hash } = new URL(url);
  const chave = new URLSearchParams(hash.slice(1)).get('chave');
  const r = await fetch(`${origin}/ipc/${comando}`, {
    method: 'POST',
    headers: { Authorization: `Bearer ${chave}`, 'Content-Type': 'application/json' },
    body: JSON.stringify(args),
  });
  if (!r.ok) throw new Error(`${comando}: ${r.status} ${await r.text()}`);
  return r.json();
}

// Entra pela tela de entrada (cadastrando antes pela ponte, a menos que `cadastrar` seja false);
// volta quando a moldura principal está à vista.
export async function entrarComNovoUsuario(
  pagina,
  url,
  { nome = 'Ana Souza', login = 'ana', senha = 'segredo1', cadastrar = true } = {},
) {
  if (cadastrar) await chamarPonte(url, 'auth_cadastrar', { nome, login, senha });
  await pagina.goto(url);
  await entrarPelaTela(pagina, { nome, login, senha });
}

export async function entrarPelaTela(pagina, { nome = 'Ana Souza', login = 'ana', senha = 'segredo1' } = {}) {
  await campo(pagina, 'Usuário').fill(login);
  await campo(pagina, 'Senha').fill(senha);
  await campo(pagina, 'Senha').press('Enter');
  await pagina.locator('.rodape-lateral', { hasText: `Olá, ${nome}` }).waitFor();
}

// Consulta direta ao arquivo de dados do programa, pelo cliente sqlite3.
export function consultarBanco(dados, sql) {
  const banco = path.join(dados, 'com.marvutec.zeviduzo', 'zeviduzo.db');
  return execFileSync('sqlite3', ['-json', banco, sql], { encoding: 'utf8' }).trim();
}

// A mesma consulta já lida: as linhas como objetos (nenhuma linha, lista vazia).
export const linhasDoBanco = (dados, sql) => JSON.parse(consultarBanco(dados, sql) || '[]');

// Um valor em reais como a página o escreve: os espaços são rígidos (R$ 1,00 → R$\u00a01,00).
export const R = (texto) => texto.replace(/ /g, '\u00a0');

// Espera `fn` devolver algo verdadeiro (uma janela, um arquivo que outro processo grava) e o
// devolve; passado o `limite` em ms, falha dizendo o que se esperava.
export async function ate(descricao, fn, limite = 30000) {
  const fim = Date.now() + limite;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > fim) throw new Error(`tempo esgotado esperando ${descricao}`);
    await new Promise((r) => setTimeout(r, 200));
  }
}

// O texto de um arquivo que o programa grava depois que o diálogo de salvar fecha: a gravação
// chega por um comando à parte, e a página não espera por ela para fechar o diálogo.
export const lerGravado = (caminho) => ate(`o arquivo ${caminho}`, () => readFile(caminho, 'utf8').catch(() => ''));
