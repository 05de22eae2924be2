#!/usr/bin/env node
// Cada seção aberta pela primeira vez (o código dela ainda por chegar, num pedaço à parte) contra
// a segunda abertura (o código já na página), no Chromium contra o executável real pela ponte.
// Mede do clique no botão da barra lateral até o conteúdo da tela pintado (algo além do título,
// que a moldura desenha na hora). Cada rodada é um contexto novo do navegador: nada em cache.
// Uso (depois de compilar): node bench/secoes.mjs [--vezes 7] [--build build]
import path from 'node:path';
import { parseArgs } from 'node:util';

const RAIZ = path.resolve(import.meta.dirname, '..');
const { values: opcoes } = parseArgs({
  options: { vezes: { type: 'string', default: '7' }, build: { type: 'string', default: 'build' } },
});
process.env.EXECUTAVEL ??= path.join(path.resolve(RAIZ, opcoes.build), 'marvu-zazoriza');
const { abrirChromium, entrarComNovoUsuario, entrarPelaTela, iniciarPrograma } = await import('../ui/e2e/apoio.mjs');

const SECOES = [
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

// Clica na seção e espera, na própria página, o primeiro quadro pintado com o conteúdo da tela.
function abrir(pagina, nome) {
  return pagina.evaluate(async (nome) => {
    const botao = [...document.querySelectorAll('.nav button')].find((b) => b.textContent.endsWith(nome));
    const conteudo = document.querySelector('.conteudo');
    const t0 = performance.now();
    botao.click();
    await new Promise((pronto) => {
      const ver = () => {
        const titulo = conteudo.querySelector(':scope > .topo .titulo-secao');
        const tela = titulo?.textContent === nome && conteudo.querySelector(':scope > :not(.topo):not(.aviso)');
        requestAnimationFrame(tela ? () => pronto() : ver);
      };
      ver();
    });
    return performance.now() - t0;
  }, nome);
}

const mediana = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const programa = await iniciarPrograma();
const navegador = await abrirChromium();
const medidas = Object.fromEntries(SECOES.map((s) => [s, { primeira: [], segunda: [] }]));
try {
  for (let i = 0; i < Number(opcoes.vezes); i++) {
    const contexto = await navegador.newContext({ viewport: { width: 1400, height: 900 } });
    const pagina = await contexto.newPage();
    if (i === 0) await entrarComNovoUsuario(pagina, programa.url);
    else {
      await pagina.goto(programa.url);
      await entrarPelaTela(pagina);
    }
    for (const vez of ['primeira', 'segunda'])
      for (const s of SECOES) {
        medidas[s][vez].push(await abrir(pagina, s));
        await abrir(pagina, 'Início');
      }
    await contexto.close();
  }
} finally {
  await navegador.close();
  await programa.encerrar();
}

console.log(`Mediana de ${opcoes.vezes} rodadas, do clique ao conteúdo pintado (ms); orçamento: a primeira até 50 ms acima da segunda`);
console.log(`  ${'seção'.padEnd(20)} ${'primeira'.padStart(9)} ${'segunda'.padStart(9)} ${'diferença'.padStart(10)}`);
for (const s of SECOES) {
  const p = mediana(medidas[s].primeira);
  const q = mediana(medidas[s].segunda);
  console.log(`  ${s.padEnd(20)} ${p.toFixed(1).padStart(9)} ${q.toFixed(1).padStart(9)} ${(p - q).toFixed(1).padStart(10)}`);
}
