import { describe, expect, it } from 'vitest';

// Uma versão qualquer: a regra só a põe no lugar; a do programa vem do CMake na compilação.
(globalThis as Record<string, unknown>).__VERSAO__ = '9.8.7';
(globalThis as Record<string, unknown>).__FABRICANTE__ = { site: 'https://exemplo.invalid' };
const { corpoCadastro, emailValido, linkEmail, problemaCadastro, textoNovidades } = await import('./regras');

describe('e-mail do cadastro', () => {
  it.each([
    ['a@b.c', true],
    ['ana.souza@exemplo.com.br', true],
    ['a@b', false],
    ['a b@c.d', false],
    ['@b.c', false],
    ['a@.c', false],
    ['', false],
  ])('%s → %s', (email, ok) => expect(emailValido(email)).toBe(ok));
});

it.each([
  [{ nome: ' ', email: 'a@b.c', telefone: '', autorizo: true }, 'Informe seu nome.'],
  [{ nome: 'Ana', email: 'a@b', telefone: '', autorizo: true }, 'Informe um e-mail válido.'],
  [{ nome: 'Ana', email: 'a@b.c', telefone: '', autorizo: false }, 'Marque a autorização para podermos entrar em contato.'],
  [{ nome: 'Ana', email: ' a@b.c ', telefone: '', autorizo: true }, null],
])('cadastro %j → %s', (c, problema) => expect(problemaCadastro(c)).toBe(problema));

it('o corpo do cadastro vai aparado, com o nome do formulário e a versão', () =>
  expect(corpoCadastro({ nome: ' Ana ', email: ' a@b.c', telefone: ' (11) 9 ', autorizo: true })).toBe(
    'form-name=avisos-zeviduzo&nome=Ana&email=a%40b.c&telefone=%2811%29+9&versao=9.8.7',
  ));

it('novidades: no máximo seis, depois de uma linha em branco', () => {
  expect(textoNovidades(undefined)).toBe('');
  expect(textoNovidades([])).toBe('');
  const oito = Array.from({ length: 8 }, (_, i) => `item ${i + 1}`);
  expect(textoNovidades(oito)).toBe('\n\nNovidades:\n• item 1\n• item 2\n• item 3\n• item 4\n• item 5\n• item 6');
});

it('o assunto do e-mail vai codificado no link', () =>
  expect(linkEmail('x@y.z')).toBe('mailto:x@y.z?subject=Marvu%20Zazoriza%209.8.7%20-%20Sugest%C3%A3o%20%2F%20suporte'));
