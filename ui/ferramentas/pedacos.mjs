// Os tetos do código da página, conferidos sobre o metafile do esbuild: o que a janela carrega
// antes de pintar a entrada (app.js e o que ele importa de saída), cada pedaço pedido depois e a
// soma de tudo.
import path from 'node:path';

export const LIMITE_INICIAL = 60 * 1024;
export const LIMITE_PEDACO = 30 * 1024;
// O teto da soma: só uma dependência grande nova passa dele. Era 120 KB com tudo num arquivo;
// as telas em gancho e vistas pequenas custam uns 14 KB a mais minificados (nomes de
// propriedades que o minificador não encurta) e os pedaços, uns 3 KB de importações.
export const LIMITE_TOTAL = 160 * 1024;

// Devolve os pedaços ({ nome, bytes, inicial }, os iniciais primeiro) e a lista dos tetos
// passados, em português; vazia quando está tudo dentro.
export function conferirPedacos(metafile) {
  const saidas = Object.entries(metafile.outputs).filter(([arquivo]) => arquivo.endsWith('.js'));
  const iniciais = new Set();
  const visitar = (arquivo) => {
    if (iniciais.has(arquivo)) return;
    iniciais.add(arquivo);
    for (const i of metafile.outputs[arquivo]?.imports ?? []) if (i.kind === 'import-statement') visitar(i.path);
  };
  for (const [arquivo] of saidas) if (path.basename(arquivo) === 'app.js') visitar(arquivo);
  const pedacos = saidas
    .map(([arquivo, s]) => ({ nome: path.basename(arquivo), bytes: s.bytes, inicial: iniciais.has(arquivo) }))
    .sort((a, b) => Number(b.inicial) - Number(a.inicial) || b.bytes - a.bytes);
  const soma = (lista) => lista.reduce((t, p) => t + p.bytes, 0);
  const erros = [];
  const inicial = soma(pedacos.filter((p) => p.inicial));
  if (inicial > LIMITE_INICIAL)
    erros.push(`o código inicial ficou com ${inicial} bytes, acima do limite de ${LIMITE_INICIAL} (${LIMITE_INICIAL / 1024} KB)`);
  for (const p of pedacos.filter((p) => !p.inicial && p.bytes > LIMITE_PEDACO))
    erros.push(`${p.nome} ficou com ${p.bytes} bytes, acima do limite de ${LIMITE_PEDACO} (${LIMITE_PEDACO / 1024} KB) por pedaço`);
  const total = soma(pedacos);
  if (total > LIMITE_TOTAL)
    erros.push(`o código todo ficou com ${total} bytes, acima do limite de ${LIMITE_TOTAL} (${LIMITE_TOTAL / 1024} KB)`);
  return { pedacos, erros };
}
