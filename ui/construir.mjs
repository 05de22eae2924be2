// Monta a página: o código (esbuild, minificado, em pedaços), styles.css, index.html e logo.png.
// node construir.mjs <pasta de saída> <produto.json>; quem chama é o CMake (cmake/pagina.cmake),
// que dá a pasta dentro da compilação e os dados do produto (versão do project() e fabricante).
// A pasta de saída é embutida inteira no executável; o tamanho de cada pedaço fica em
// pedacos.json, ao lado dela, para o bench/.
import { build } from 'esbuild';
import { copyFile, mkdir, readFile, rm, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { desenharLogo } from './ferramentas/logo.mjs';
import { conferirPedacos } from './ferramentas/pedacos.mjs';

function falhar(texto) {
  console.error(`construir.mjs: ${texto}`);
  process.exit(1);
}

const [saida, arquivoProduto] = process.argv.slice(2);
if (!saida || !arquivoProduto)
  falhar('uso: node construir.mjs <pasta de saída> <produto.json> (a interface é construída pelo CMake: cmake --build build)');
const produto = JSON.parse(await readFile(arquivoProduto, 'utf8'));
const CAMPOS = ['site', 'empresa', 'cnpj', 'email', 'telefone', 'whatsapp'];
if (!produto.versao) falhar(`${arquivoProduto} sem a versão do programa`);
for (const campo of CAMPOS)
  if (!produto.fabricante?.[campo]) falhar(`${arquivoProduto} sem o dado "${campo}" do fabricante`);

const aqui = import.meta.dirname;
const relatorio = path.join(path.dirname(saida), 'pedacos.json');
// Pasta limpa: um pedaço de uma compilação anterior não pode ser embutido.
await rm(saida, { recursive: true, force: true });
await mkdir(saida, { recursive: true });
const { metafile } = await build({
  entryPoints: { app: path.join(aqui, 'src/main.tsx') },
  bundle: true,
  minify: true,
  // Módulos ES: cada import() vira um pedaço, pedido à origem da página só quando é usado.
  format: 'esm',
  splitting: true,
  chunkNames: 'pedaco-[hash]',
  target: ['chrome100', 'safari15'],
  // Acentos como estão, em UTF-8 (a página e os pedaços são servidos assim), e não como \uXXXX.
  charset: 'utf8',
  jsx: 'automatic',
  jsxImportSource: 'preact',
  define: { __VERSAO__: JSON.stringify(produto.versao), __FABRICANTE__: JSON.stringify(produto.fabricante) },
  legalComments: 'none',
  outdir: saida,
  metafile: true,
  logLevel: 'warning',
});
const { pedacos, erros } = conferirPedacos(metafile);
for (const p of pedacos) console.log(`  ${p.inicial ? 'inicial' : 'sob demanda'}  ${String(p.bytes).padStart(6)}  ${p.nome}`);
if (erros.length > 0) {
  // Sem a pasta, a próxima compilação tenta de novo em vez de embutir esta.
  await rm(saida, { recursive: true, force: true });
  falhar(`${erros.join('\n')}\nVeja o que entrou em cada pedaço.`);
}
await writeFile(relatorio, `${JSON.stringify(pedacos, null, 2)}\n`);
await copyFile(path.join(aqui, 'src/styles.css'), path.join(saida, 'styles.css'));
await writeFile(path.join(saida, 'logo.png'), desenharLogo());
// Os pedaços que o app.js importa de saída são pedidos junto com ele, não depois de lido. O
// index.html vai por último: é ele que diz ao CMake que a pasta está pronta.
const preCarga = pedacos
  .filter((p) => p.inicial && p.nome !== 'app.js')
  .map((p) => `    <link rel="modulepreload" href="${p.nome}" />\n`)
  .join('');
const indice = await readFile(path.join(aqui, 'src/index.html'), 'utf8');
await writeFile(path.join(saida, 'index.html'), indice.replace('  </head>', `${preCarga}  </head>`));
