// Desenha o ícone do programa (PNG) nos tamanhos do tema hicolor: as barras, a linha de
// tendência e a moeda do logo, brancas e douradas sobre um quadrado azul de cantos redondos.
// Até 24 pixels sai um desenho próprio: barras e moeda alinhadas à grade de pixels e sem a
// linha, que nesses tamanhos viraria um borrão.
// Uso: node icones.mjs PASTA 16 32 ...  →  PASTA/NxN/apps/com.marvutec.zeviduzo.png
//      node icones.mjs ARQUIVO.ico 16 32 ...  →  o ícone do Windows
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  codificarPng,
  distPolilinha,
  distRetanguloArredondado,
} from '../ui/ferramentas/desenho.mjs';

const NOME = 'com.marvutec.zeviduzo.png';

const AZUL_CIMA = [0x3b, 0x82, 0xf6];
const AZUL_BAIXO = [0x1d, 0x4e, 0xd8];
const BRANCO = [0xff, 0xff, 0xff];
const OURO = [0xfb, 0xbf, 0x24];
const OURO_ESCURO = [0xb4, 0x53, 0x09];

// Coordenadas numa grade de `grade` unidades, esticada até o tamanho pedido.
const COMPLETO = {
  grade: 64,
  fundo: { caixa: [4, 4, 60, 60], raio: 12 },
  barras: [
    [14, 36, 23, 52],
    [27.5, 28, 36.5, 52],
    [41, 20, 50, 52],
  ],
  raioBarra: 2,
  alfaBarras: 0.6,
  linha: [
    [10, 43],
    [23, 31],
    [33, 37],
    [41.5, 25.5],
  ],
  traco: 2.4,
  moeda: { x: 49.5, y: 17, r: 7.5, anel: 1.1 },
  folga: 2.2,
};

const PEQUENO = {
  grade: 16,
  fundo: { caixa: [1, 1, 15, 15], raio: 3 },
  barras: [
    [3, 11, 5, 13],
    [7, 9, 9, 13],
    [11, 7, 13, 13],
  ],
  raioBarra: 0,
  alfaBarras: 1,
  linha: null,
  moeda: { x: 12, y: 4, r: 2, anel: 0 },
  folga: 0,
};

// O desenho pequeno em pixels do tamanho pedido, com as bordas retas em pixels inteiros.
function emPixels(g, tamanho) {
  const e = tamanho / g.grade;
  // A largura arredondada à parte: barras iguais mesmo quando a escala não é inteira.
  const caixa = ([x0, y0, x1, y1]) => {
    const x = Math.round(x0 * e);
    const y = Math.round(y0 * e);
    return [x, y, x + Math.round((x1 - x0) * e), y + Math.round((y1 - y0) * e)];
  };
  return {
    ...g,
    grade: tamanho,
    fundo: { caixa: caixa(g.fundo.caixa), raio: g.fundo.raio * e },
    barras: g.barras.map(caixa),
    moeda: { ...g.moeda, x: g.moeda.x * e, y: g.moeda.y * e, r: g.moeda.r * e },
  };
}

function misturar(a, b, t) {
  return a.map((v, i) => v + (b[i] - v) * t);
}

// Cor e alfa de um ponto da grade, pintando de baixo para cima: fundo, barras, linha, moeda.
function amostra(g, px, py) {
  const [fx0, fy0, fx1, fy1] = g.fundo.caixa;
  if (distRetanguloArredondado(px, py, fx0, fy0, fx1, fy1, g.fundo.raio) > 0) return null;
  const m = g.moeda;
  const dCentro = Math.hypot(px - m.x, py - m.y);
  if (dCentro <= m.r) {
    const noAnel = m.anel > 0 && Math.abs(dCentro - m.r * 0.6) <= m.anel;
    return noAnel ? OURO_ESCURO : OURO;
  }
  const dLinha = g.linha ? distPolilinha(px, py, g.linha) - g.traco : Infinity;
  if (dLinha <= 0) return BRANCO;
  const fundo = misturar(AZUL_CIMA, AZUL_BAIXO, (py - fy0) / (fy1 - fy0));
  if (Math.min(dLinha, dCentro - m.r) < g.folga) return fundo;
  for (const [x0, y0, x1, y1] of g.barras) {
    if (distRetanguloArredondado(px, py, x0, y0, x1, y1, g.raioBarra) <= 0)
      return misturar(fundo, BRANCO, g.alfaBarras);
  }
  return fundo;
}

function desenharIcone(tamanho) {
  const g = tamanho <= 24 ? emPixels(PEQUENO, tamanho) : COMPLETO;
  const escala = g.grade / tamanho;
  // Ícones pequenos pedem mais amostras: cada pixel de borda pesa mais.
  const amostras = tamanho <= 64 ? 8 : 4;
  const rgba = Buffer.alloc(tamanho * tamanho * 4);
  for (let y = 0; y < tamanho; y++) {
    for (let x = 0; x < tamanho; x++) {
      const soma = [0, 0, 0, 0];
      for (let sy = 0; sy < amostras; sy++)
        for (let sx = 0; sx < amostras; sx++) {
          const cor = amostra(
            g,
            (x + (sx + 0.5) / amostras) * escala,
            (y + (sy + 0.5) / amostras) * escala,
          );
          if (!cor) continue;
          soma[0] += cor[0];
          soma[1] += cor[1];
          soma[2] += cor[2];
          soma[3] += 1;
        }
      const o = (y * tamanho + x) * 4;
      if (soma[3] === 0) continue;
      rgba[o] = Math.round(soma[0] / soma[3]);
      rgba[o + 1] = Math.round(soma[1] / soma[3]);
      rgba[o + 2] = Math.round(soma[2] / soma[3]);
      rgba[o + 3] = Math.round((255 * soma[3]) / (amostras * amostras));
    }
  }
  return codificarPng(tamanho, tamanho, rgba);
}

// O .ico do Windows: cabeçalho, uma entrada por tamanho e os PNGs inteiros em seguida (o Windows
// lê PNG dentro do .ico desde o Vista). 256 vai como 0 no byte do tamanho.
function codificarIco(tamanhos) {
  const imagens = tamanhos.map(desenharIcone);
  const cabecalho = Buffer.alloc(6 + 16 * imagens.length);
  cabecalho.writeUInt16LE(0, 0);
  cabecalho.writeUInt16LE(1, 2);
  cabecalho.writeUInt16LE(imagens.length, 4);
  let posicao = cabecalho.length;
  imagens.forEach((png, i) => {
    const e = 6 + 16 * i;
    cabecalho.writeUInt8(tamanhos[i] % 256, e);
    cabecalho.writeUInt8(tamanhos[i] % 256, e + 1);
    cabecalho.writeUInt16LE(1, e + 4);
    cabecalho.writeUInt16LE(32, e + 6);
    cabecalho.writeUInt32LE(png.length, e + 8);
    cabecalho.writeUInt32LE(posicao, e + 12);
    posicao += png.length;
  });
  return Buffer.concat([cabecalho, ...imagens]);
}

// Uso: node icones.mjs PASTA 16 32 ... (tema hicolor) ou node icones.mjs ARQUIVO.ico 16 32 ...
const [pasta, ...tamanhos] = process.argv.slice(2);
if (pasta.endsWith('.ico')) {
  writeFileSync(pasta, codificarIco(tamanhos.map(Number)));
} else {
  for (const t of tamanhos.map(Number)) {
    const destino = join(pasta, `${t}x${t}`, 'apps');
    mkdirSync(destino, { recursive: true });
    writeFileSync(join(destino, NOME), desenharIcone(t));
  }
}
