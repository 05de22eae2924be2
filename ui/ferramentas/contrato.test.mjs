import { describe, expect, it } from 'vitest';
import { gerarTipos } from './contrato.mjs';

const inteiro = { tipo: 'inteiro' };
const texto = { tipo: 'texto' };
const opcional = (de) => ({ tipo: 'opcional', de });
const registro = (nome) => ({ tipo: 'registro', nome });
const lista = (de) => ({ tipo: 'lista', de });

// Um contrato pequeno com cada forma de membro: lido e respondido, opcional, omitido,
// valores conhecidos e listas; e serviços de plataforma, com nomes que não são identificadores.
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
  servicos: [
    {
      nome: 'plataforma:abrir',
      args: [
        { chave: 'titulo', tipo: opcional(texto) },
        { chave: 'filtros', tipo: opcional(lista(registro('FiltroArquivo'))) },
      ],
      resultado: opcional(texto),
    },
    { nome: 'plataforma:aviso', args: [{ chave: 'tipo', tipo: texto, valores: ['info', 'erro'] }], resultado: opcional(inteiro) },
    { nome: 'plataforma:versao', args: [], resultado: texto },
  ],
  registros: {
    FiltroArquivo: [
      { nome: 'nome', tipo: texto },
      { nome: 'extensoes', tipo: lista(texto) },
    ],
    CoisaIn: [
      { nome: 'id', tipo: opcional(inteiro) },
      { nome: 'tipo', tipo: texto, valores: ['a', 'b'] },
    ],
    Coisa: [
      { nome: 'id', tipo: inteiro },
      { nome: 'cor', tipo: opcional(texto) },
      { nome: 'token', tipo: opcional(texto), omitido: true },
      { nome: 'marcas', tipo: lista(texto), valores: ['x', 'y'] },
      { nome: 'parte', tipo: { tipo: 'decimal' } },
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
    // decimal (um percentual com casas) é number, como o inteiro
    ['  parte: number;'],
    ['  nada: { args: Record<string, never>; res: null };'],
    ['  coisa_salvar: { args: { c: CoisaIn; nota?: string | null }; res: number };'],
    ['  coisas_listar: { args: { todas: boolean }; res: Coisa[] };'],
  ])('%s', (linha) => {
    expect(ts.split('\n')).toContain(linha);
  });

  it('os serviços ficam na própria tabela, com o nome entre aspas', () => {
    const [antes, servicos] = ts.split('export interface Servicos {');
    expect(antes).toContain('export interface Comandos {');
    expect(servicos.split('\n')).toEqual(
      expect.arrayContaining([
        "  'plataforma:abrir': { args: { titulo?: string | null; filtros?: FiltroArquivo[] | null }; res: string | null };",
        "  'plataforma:aviso': { args: { tipo: \"info\" | \"erro\" }; res: number | null };",
        "  'plataforma:versao': { args: Record<string, never>; res: string };",
      ]),
    );
    expect(servicos).not.toContain('coisa_salvar');
    // O registro só lido por um serviço tem os membros obrigatórios.
    expect(antes).toContain('export interface FiltroArquivo {\n  nome: string;\n  extensoes: string[];\n}');
  });

  it.each([
    ['por um comando', (c) => (c.comandos[0].resultado = registro('CoisaIn')), 'CoisaIn'],
    ['por um serviço', (c) => (c.servicos[2].resultado = registro('FiltroArquivo')), 'FiltroArquivo'],
  ])('recusa um registro lido e respondido ao mesmo tempo, respondido %s', (_, mudar, nome) => {
    const misto = structuredClone(contrato);
    mudar(misto);
    expect(() => gerarTipos(misto)).toThrow(nome);
  });

  it('recusa um tipo que não conhece', () => {
    const estranho = structuredClone(contrato);
    estranho.comandos[0].resultado = { tipo: 'data' };
    expect(() => gerarTipos(estranho)).toThrow('data');
  });
});
