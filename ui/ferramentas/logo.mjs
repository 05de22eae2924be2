// Desenha o logo (PNG, grafite sobre fundo transparente): três barras crescentes e uma linha
// de tendência que termina numa moeda. Monocromático de propósito: a barra lateral mostra a
// imagem invertida e o modo escuro também, então só o alfa e um tom neutro importam.
import { codificarPng, distPolilinha, distRetanguloArredondado } from './desenho.mjs';

const LARGURA = 360;
const ALTURA = 200;
const AMOSTRAS = 4; // por eixo, para suavizar as bordas
const TOM = [0x1f, 0x20, 0x22];

const BARRAS = [
  [62, 118, 112, 184],
  [130, 88, 180, 184],
  [198, 58, 248, 184],
];
const LINHA = [
  [40, 142],
  [112, 96],
  [168, 118],
  [262, 52],
];
const MOEDA = { x: 300, y: 40, r: 30 };
const TRACO = 7; // meia espessura da linha
const FOLGA = 7; // recorte transparente em volta da linha e da moeda

// Alfa (0..1) de um ponto: barras a 60 %, linha e moeda cheias, com um vão entre elas.
function alfa(px, py) {
  const dLinha = distPolilinha(px, py, LINHA) - TRACO;
  const dMoeda = Math.hypot(px - MOEDA.x, py - MOEDA.y) - MOEDA.r;
  if (dLinha <= 0) return 1;
  if (dMoeda <= 0) {
    const anel = Math.abs(Math.hypot(px - MOEDA.x, py - MOEDA.y) - MOEDA.r * 0.62) - 3;
    return anel <= 0 ? 0.3 : 1;
  }
  if (Math.min(dLinha, dMoeda) < FOLGA) return 0;
  for (const [x0, y0, x1, y1] of BARRAS) {
    if (distRetanguloArredondado(px, py, x0, y0, x1, y1, 9) <= 0) return 0.6;
  }
  return 0;
}

export function desenharLogo() {
  const rgba = Buffer.alloc(LARGURA * ALTURA * 4);
  for (let y = 0; y < ALTURA; y++) {
    for (let x = 0; x < LARGURA; x++) {
      let soma = 0;
      for (let sy = 0; sy < AMOSTRAS; sy++)
        for (let sx = 0; sx < AMOSTRAS; sx++)
          soma += alfa(x + (sx + 0.5) / AMOSTRAS, y + (sy + 0.5) / AMOSTRAS);
      const o = (y * LARGURA + x) * 4;
      rgba[o] = TOM[0];
      rgba[o + 1] = TOM[1];
      rgba[o + 2] = TOM[2];
      rgba[o + 3] = Math.round((255 * soma) / (AMOSTRAS * AMOSTRAS));
    }
  }
  return codificarPng(LARGURA, ALTURA, rgba);
}
