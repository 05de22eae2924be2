// Regras puras da tela Sobre: o texto das novidades, o e-mail do cadastro e o link de e-mail.
import { VERSAO } from '../../fabricante';

// Linha em branco, "Novidades:" e no máximo seis itens; nada quando não há novidades.
export function textoNovidades(novidades: unknown): string {
  if (!Array.isArray(novidades) || novidades.length === 0) return '';
  const itens = novidades.slice(0, 6).map((n) => `• ${String(n)}`);
  return `\n\nNovidades:\n${itens.join('\n')}`;
}

// Um ou mais caracteres sem espaço, @, um ou mais, ponto, um ou mais.
export const emailValido = (email: string) => /^\S+@\S+\.\S+$/.test(email);

export const linkEmail = (email: string) =>
  `mailto:${email}?subject=${encodeURIComponent(`Marvu Zazoriza ${VERSAO} - Sugestão / suporte`)}`;

export interface Cadastro {
  nome: string;
  email: string;
  telefone: string;
  autorizo: boolean;
}

// O primeiro problema do cadastro, ou null quando ele pode ir.
export function problemaCadastro(c: Cadastro): string | null {
  if (c.nome.trim() === '') return 'Informe seu nome.';
  if (!emailValido(c.email.trim())) return 'Informe um e-mail válido.';
  if (!c.autorizo) return 'Marque a autorização para podermos entrar em contato.';
  return null;
}

export function corpoCadastro(c: Cadastro): string {
  return new URLSearchParams({
    'form-name': 'avisos-zeviduzo',
    nome: c.nome.trim(),
    email: c.email.trim(),
    telefone: c.telefone.trim(),
    versao: VERSAO,
  }).toString();
}
