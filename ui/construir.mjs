// Monta dist/: app.js (esbuild, minificado), styles.css, index.html e logo.png.
import { build } from 'esbuild';
import { copyFile, mkdir, readFile, writeFile } from 'node:fs/promises';
import { desenharLogo } from './ferramentas/logo.mjs';

const pacote = JSON.parse(await readFile(new URL('./package.json', import.meta.url), 'utf8'));
const dist = new URL('./dist/', import.meta.url);
// O site do fabricante vem do CMake (MARVU_SITE), o mesmo valor da política de conteúdo e do pacote.
const site = process.env.MARVU_SITE;
if (!site) throw new Error('MARVU_SITE ausente: a interface é construída pelo CMake (cmake --build build)');
await mkdir(dist, { recursive: true });

await build({
  entryPoints: ['src/main.tsx'],
  bundle: true,
  minify: true,
  format: 'iife',
  target: ['chrome100', 'safari15'],
  jsx: 'automatic',
  jsxImportSource: 'preact',
  define: { __VERSAO__: JSON.stringify(pacote.version), __SITE__: JSON.stringify(site) },
  legalComments: 'none',
  outfile: 'dist/app.js',
  logLevel: 'warning',
});
await copyFile(new URL('./src/styles.css', import.meta.url), new URL('styles.css', dist));
await copyFile(new URL('./src/index.html', import.meta.url), new URL('index.html', dist));
await writeFile(new URL('logo.png', dist), desenharLogo());
