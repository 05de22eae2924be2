import { afterEach, describe, expect, test, vi } from 'vitest';
import { postar, respostaInesperada, SEM_CONEXAO } from './pedido_http';

const responderCom = (corpo: string, status: number) =>
  vi.stubGlobal('fetch', async () => new Response(corpo, { status }));

afterEach(() => {
  vi.unstubAllGlobals();
});

describe('postar', () => {
  test('envia o JSON com a chave e devolve o resultado', async () => {
    const pedido = vi.fn(async () => new Response('{"id":1}', { status: 200 }));
    vi.stubGlobal('fetch', pedido);
    expect(await postar('/ipc/x', 'abc', { a: 1 })).toEqual({ id: 1 });
    expect(pedido).toHaveBeenCalledWith('/ipc/x', {
      method: 'POST',
      headers: { Authorization: 'Bearer abc', 'Content-Type': 'application/json' },
      body: '{"a":1}',
    });
  });

  test.each([
    ['"Usuário ou senha incorretos."', 422, 'Usuário ou senha incorretos.'],
    ['"chave de acesso ausente ou errada"', 401, 'chave de acesso ausente ou errada'],
    ['<html>Bad Gateway</html>', 502, respostaInesperada(502)],
    ['{"erro":1}', 500, respostaInesperada(500)],
    ['', 200, respostaInesperada(200)],
    ['não encontrado', 404, respostaInesperada(404)],
  ])('a resposta %j com HTTP %i rejeita com %j', async (corpo, status, texto) => {
    responderCom(corpo, status);
    await expect(postar('/ipc/x', 'abc', {})).rejects.toBe(texto);
  });

  test('sem o programa do outro lado, o texto diz isso em português', async () => {
    vi.stubGlobal('fetch', async () => {
      throw new TypeError('Failed to fetch');
    });
    await expect(postar('/ipc/x', 'abc', {})).rejects.toBe(SEM_CONEXAO);
  });

  test('uma conexão que cai no meio da resposta também', async () => {
    vi.stubGlobal('fetch', async () => ({
      status: 200,
      ok: true,
      text: async () => {
        throw new TypeError('network error');
      },
    }));
    await expect(postar('/ipc/x', 'abc', {})).rejects.toBe(SEM_CONEXAO);
  });
});
