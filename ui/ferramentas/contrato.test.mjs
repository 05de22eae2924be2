import { describe, expect, it } from 'vitest';
import { gerarTipos } from './contrato.mjs';

const inteiro = { tipo: 'inteiro' };
const texto = { tipo: 'texto' };
const opcional = (de) => ({ tipo: 'opcional', de });
const registro = (nome) => ({ tipo: 'registro', nome });

// Um contrato pequeno com cada forma de membro: lido e respondido, opcional, omitido,
// valores conhecidos e listas.
const contrato = {
  comandos: [
    { nome: 'nada', usuario: false, args: [], resultado: { tipo: 'nulo' } },
    {
      nome: 'coisa_salvar',
      usuario: true,
      args: [
        { chave: 'c', tipo: registro('CoisaIn') },
        { chave: 'nota', tipo: opcional(texto) },
      ],
      resultado: inteiro,
    },
    {
      nome: 'coisas_listar',
      usuario: true,
      args: [{ chave: 'todas', tipo: { tipo: 'logico' } }],
      resultado: { tipo: 'lista', de: registro('Coisa') },
    },
  ],
  registros: {
    CoisaIn: [
      { nome: 'id', tipo: opcional(inteiro) },
      { nome: 'tipo', tipo: texto, valores: ['a', 'b'] },
    ],
    Coisa: [
      { nome: 'id', tipo: inteiro },
      { nome: 'cor', tipo: opcional(texto) },
      { nome: 'token', tipo: opcional(texto), omitido: true },
      { nome: 'marcas', tipo: { tipo: 'lista', de: texto }, valores: ['x', 'y'] },
    ],
  },
};

describe('tipos gerados do contrato', () => {
  const ts = gerarTipos(contrato);

  it.each([
    // opcional lido pode faltar ou ser null; respondido sai sempre, com null
    ['  id?: number | null;'],
    ['  cor: string | null;'],
    // omitido quando vazio: pode faltar, nunca null
    ['  token?: string;'],
    ["  tipo: \"a\" | \"b\";"],
    ['  marcas: ("x" | "y")[];'],
    ['  nada: { args: Record<string, never>; res: null };'],
    ['  coisa_salvar: { args: { c: CoisaIn; nota?: string | null }; res: number };'],
    ['  coisas_listar: { args: { todas: boolean }; res: Coisa[] };'],
  ])('%s', (linha) => {
    expect(ts.split('\n')).toContain(linha);
  });

  it('recusa um registro lido e respondido ao mesmo tempo', () => {
    const misto = structuredClone(contrato);
    misto.comandos[0].resultado = registro('CoisaIn');
    expect(() => gerarTipos(misto)).toThrow('CoisaIn');
  });

  it('recusa um tipo que não conhece', () => {
    const estranho = structuredClone(contrato);
    estranho.comandos[0].resultado = { tipo: 'decimal' };
    expect(() => gerarTipos(estranho)).toThrow('decimal');
  });
});
