import { describe, expect, it } from 'vitest';
import { conferirPedacos, LIMITE_INICIAL, LIMITE_PEDACO, LIMITE_TOTAL } from './pedacos.mjs';

// Um metafile do esbuild reduzido ao que a conferência lê: bytes e imports de cada saída.
function metafile(saidas) {
  const outputs = {};
  for (const [nome, bytes, estaticos = [], dinamicos = []] of saidas)
    outputs[`dist/${nome}`] = {
      bytes,
      imports: [
        ...estaticos.map((n) => ({ path: `dist/${n}`, kind: 'import-statement' })),
        ...dinamicos.map((n) => ({ path: `dist/${n}`, kind: 'dynamic-import' })),
      ],
    };
  return { outputs };
}

// Pedaços de 25 KB, cada um dentro do teto, que juntos passam do teto da soma.
const SOB_DEMANDA = Array.from({ length: Math.floor(LIMITE_TOTAL / (25 * 1024)) + 1 }, (_, i) => [`T${i}.js`, 25 * 1024]);

describe('conferirPedacos', () => {
  it('conta no código inicial o app.js e o que ele importa de saída, também de segunda mão', () => {
    const { pedacos, erros } = conferirPedacos(
      metafile([
        ['app.js', 1000, ['pedaco-a.js'], ['TelaX.js']],
        ['pedaco-a.js', 500, ['pedaco-b.js']],
        ['pedaco-b.js', 200],
        ['TelaX.js', 3000, ['pedaco-a.js', 'pedaco-c.js']],
        ['pedaco-c.js', 100],
      ]),
    );
    expect(erros).toEqual([]);
    expect(pedacos).toEqual([
      { nome: 'app.js', bytes: 1000, inicial: true },
      { nome: 'pedaco-a.js', bytes: 500, inicial: true },
      { nome: 'pedaco-b.js', bytes: 200, inicial: true },
      { nome: 'TelaX.js', bytes: 3000, inicial: false },
      { nome: 'pedaco-c.js', bytes: 100, inicial: false },
    ]);
  });

  it.each([
    ['o código inicial passa do teto somando os pedaços que o app.js importa', [['app.js', LIMITE_INICIAL - 10, ['pedaco-a.js']], ['pedaco-a.js', 11]], /código inicial ficou com 61441 bytes/],
    ['um pedaço sob demanda passa do teto', [['app.js', 100, [], ['TelaX.js']], ['TelaX.js', LIMITE_PEDACO + 1]], /TelaX\.js ficou com 30721 bytes/],
    ['a soma passa do teto de tudo', [['app.js', 100], ...SOB_DEMANDA], new RegExp(`código todo ficou com ${100 + SOB_DEMANDA.length * 25 * 1024} bytes, acima do limite de ${LIMITE_TOTAL}`)],
  ])('falha quando %s', (_caso, saidas, erro) => {
    const { erros } = conferirPedacos(metafile(saidas));
    expect(erros).toHaveLength(1);
    expect(erros[0]).toMatch(erro);
  });

  it('aceita exatamente os tetos', () => {
    const { erros } = conferirPedacos(metafile([['app.js', LIMITE_INICIAL, [], ['T.js']], ['T.js', LIMITE_PEDACO]]));
    expect(erros).toEqual([]);
  });
});
