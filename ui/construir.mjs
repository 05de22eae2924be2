// Monta a página: app.js (esbuild, minificado), styles.css, index.html e logo.png.
// node construir.mjs <pasta de saída> <produto.json>; quem chama é o CMake (cmake/pagina.cmake),
// que dá a pasta dentro da compilação e os dados do produto (versão do project() e fabricante).
import { build } from 'esbuild';
import { copyFile, mkdir, readFile, rm, stat, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { desenharLogo } from './ferramentas/logo.mjs';

// O app.js passa de 120 KB só com alguma dependência grande nova: a compilação para e diz.
const LIMITE_APP = 128 * 1024;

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
const app = path.join(saida, 'app.js');
await mkdir(saida, { recursive: true });
await build({
  entryPoints: [path.join(aqui, 'src/main.tsx')],
  bundle: true,
  minify: true,
  format: 'iife',
  target: ['chrome100', 'safari15'],
  // Acentos como estão, em UTF-8 (a página e o app.js são servidos assim), e não como \uXXXX.
  charset: 'utf8',
  jsx: 'automatic',
  jsxImportSource: 'preact',
  define: { __VERSAO__: JSON.stringify(produto.versao), __FABRICANTE__: JSON.stringify(produto.fabricante) },
  legalComments: 'none',
  outfile: app,
  logLevel: 'warning',
});
const { size } = await stat(app);
if (size > LIMITE_APP) {
  // Sem o arquivo, a próxima compilação tenta de novo em vez de embutir este.
  await rm(app);
  falhar(
    `app.js ficou com ${size} bytes, acima do limite de ${LIMITE_APP} bytes (${LIMITE_APP / 1024} KB). ` +
      'Veja o que entrou no pacote.',
  );
}
await copyFile(path.join(aqui, 'src/styles.css'), path.join(saida, 'styles.css'));
await copyFile(path.join(aqui, 'src/index.html'), path.join(saida, 'index.html'));
await writeFile(path.join(saida, 'logo.png'), desenharLogo());
