// Monta dist/: app.js (esbuild, minificado), styles.css, index.html e logo.png.
import { build } from 'esbuild';
import { copyFile, mkdir, readFile, writeFile } from 'node:fs/promises';
import { desenharLogo } from './ferramentas/logo.mjs';

const pacote = JSON.parse(await readFile(new URL('./package.json', import.meta.url), 'utf8'));
const dist = new URL('./dist/', import.meta.url);
// Os dados do fabricante vêm do CMake (cmake/fabricante.cmake), os mesmos da política de conteúdo e
// do pacote.
const CAMPOS = { site: 'MARVU_SITE', empresa: 'MARVU_EMPRESA', cnpj: 'MARVU_CNPJ', email: 'MARVU_EMAIL', telefone: 'MARVU_TELEFONE', whatsapp: 'MARVU_WHATSAPP' };
const fabricante = Object.fromEntries(Object.entries(CAMPOS).map(([campo, variavel]) => {
  const valor = process.env[variavel];
  if (!valor) throw new Error(`${variavel} ausente: a interface é construída pelo CMake (cmake --build build)`);
  return [campo, valor];
}));
await mkdir(dist, { recursive: true });

await build({
  entryPoints: ['src/main.tsx'],
  bundle: true,
  minify: true,
  format: 'iife',
  target: ['chrome100', 'safari15'],
  jsx: 'automatic',
  jsxImportSource: 'preact',
  define: { __VERSAO__: JSON.stringify(pacote.version), __FABRICANTE__: JSON.stringify(fabricante) },
  legalComments: 'none',
  outfile: 'dist/app.js',
  logLevel: 'warning',
});
await copyFile(new URL('./src/styles.css', import.meta.url), new URL('styles.css', dist));
await copyFile(new URL('./src/index.html', import.meta.url), new URL('index.html', dist));
await writeFile(new URL('logo.png', dist), desenharLogo());
