import { afterEach, expect, test, vi } from 'vitest';
import { gravarChave, lerChave } from './armazenamento';

afterEach(() => vi.unstubAllGlobals());

test('gravar sem valor remove a chave; texto vazio é um valor', () => {
  const dados = new Map<string, string>();
  vi.stubGlobal('window', {
    localStorage: {
      getItem: (k: string) => dados.get(k) ?? null,
      setItem: (k: string, v: string) => dados.set(k, v),
      removeItem: (k: string) => dados.delete(k),
    },
  });
  gravarChave('marvu-sessao', '7.abc');
  expect(lerChave('marvu-sessao')).toBe('7.abc');
  gravarChave('marvu-sessao', '');
  expect(lerChave('marvu-sessao')).toBe('');
  gravarChave('marvu-sessao', null);
  expect(dados.has('marvu-sessao')).toBe(false);
  gravarChave('marvu-login-lembrado', 'ana');
  gravarChave('marvu-login-lembrado', undefined);
  expect(lerChave('marvu-login-lembrado')).toBeNull();
});

test('armazenamento que falha: leitura conta como ausente e gravação é ignorada', () => {
  const falha = () => {
    throw new Error('QuotaExceededError');
  };
  vi.stubGlobal('window', { localStorage: { getItem: falha, setItem: falha, removeItem: falha } });
  expect(lerChave('marvu-aparencia')).toBeNull();
  expect(() => gravarChave('marvu-aparencia', '{}')).not.toThrow();
  expect(() => gravarChave('marvu-aparencia', null)).not.toThrow();
});

test('sem localStorage nenhum (acesso negado) também conta como ausente', () => {
  vi.stubGlobal('window', {
    get localStorage(): Storage {
      throw new Error('SecurityError');
    },
  });
  expect(lerChave('marvu-sessao')).toBeNull();
  expect(() => gravarChave('marvu-sessao', 'x')).not.toThrow();
});
