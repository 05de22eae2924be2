// Desenha o logo (PNG, grafite sobre fundo transparente): três barras crescentes e uma linha
// de tendência que termina numa moeda. Monocromático de propósito: a barra lateral mostra a
// imagem invertida e o modo escuro também, então só o alfa e um tom neutro importam.
import { deflateSync } from 'node:zlib';

const LARGURA = 360;
const ALTURA = 200;
const AMOSTRAS = 4; // por eixo, para suavizar as bordas
const TOM = [0x1f, 0x20, 0x22];

function distSegmento(px, py, ax, ay, bx, by) {
  const dx = bx - ax;
  const dy = by - ay;
  const t = Math.max(0, Math.min(1, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)));
  return Math.hypot(px - (ax + t * dx), py - (ay + t * dy));
}

function distRetanguloArredondado(px, py, x0, y0, x1, y1, r) {
  const cx = (x0 + x1) / 2;
  const cy = (y0 + y1) / 2;
  const qx = Math.abs(px - cx) - ((x1 - x0) / 2 - r);
  const qy = Math.abs(py - cy) - ((y1 - y0) / 2 - r);
  return Math.hypot(Math.max(qx, 0), Math.max(qy, 0)) + Math.min(Math.max(qx, qy), 0) - r;
}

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

function distLinha(px, py) {
  let d = Infinity;
  for (let i = 1; i < LINHA.length; i++) {
    const [ax, ay] = LINHA[i - 1];
    const [bx, by] = LINHA[i];
    d = Math.min(d, distSegmento(px, py, ax, ay, bx, by));
  }
  return d;
}

// Alfa (0..1) de um ponto: barras a 60 %, linha e moeda cheias, com um vão entre elas.
function alfa(px, py) {
  const dLinha = distLinha(px, py) - TRACO;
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

function crc32(bytes) {
  let c = ~0;
  for (const b of bytes) {
    c ^= b;
    for (let k = 0; k < 8; k++) c = (c >>> 1) ^ (0xedb88320 & -(c & 1));
  }
  return ~c >>> 0;
}

function bloco(tipo, dados) {
  const cab = Buffer.alloc(8);
  cab.writeUInt32BE(dados.length, 0);
  cab.write(tipo, 4, 'ascii');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([cab.subarray(4), dados])), 0);
  return Buffer.concat([cab, dados, crc]);
}

export function desenharLogo() {
  const linhas = Buffer.alloc((LARGURA * 4 + 1) * ALTURA);
  for (let y = 0; y < ALTURA; y++) {
    const base = y * (LARGURA * 4 + 1);
    for (let x = 0; x < LARGURA; x++) {
      let soma = 0;
      for (let sy = 0; sy < AMOSTRAS; sy++)
        for (let sx = 0; sx < AMOSTRAS; sx++)
          soma += alfa(x + (sx + 0.5) / AMOSTRAS, y + (sy + 0.5) / AMOSTRAS);
      const o = base + 1 + x * 4;
      linhas[o] = TOM[0];
      linhas[o + 1] = TOM[1];
      linhas[o + 2] = TOM[2];
      linhas[o + 3] = Math.round((255 * soma) / (AMOSTRAS * AMOSTRAS));
    }
  }
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(LARGURA, 0);
  ihdr.writeUInt32BE(ALTURA, 4);
  ihdr[8] = 8; // bits por canal
  ihdr[9] = 6; // RGBA
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    bloco('IHDR', ihdr),
    bloco('IDAT', deflateSync(linhas, { level: 9 })),
    bloco('IEND', Buffer.alloc(0)),
  ]);
}
