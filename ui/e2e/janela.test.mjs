// A página falando pelo canal da janela nativa (window.webkit.messageHandlers.marvu), com as
// mensagens e respostas do contrato entre página e janela. Aqui o canal é um substituto que
// repassa os comandos à ponte HTTP do executável real e responde os serviços de plataforma
// com o que cada teste escolhe; a janela de verdade tem seu próprio teste sob Xvfb.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { abrirChromium, abrirVitrine, campo, chamarPonte, controles, iniciarPrograma, novaPagina } from './apoio.mjs';

function instalarCanal(chave) {
  window.mensagens = [];
  window.respostas = {};
  const responder = (r) => JSON.stringify(r);
  window.webkit = {
    messageHandlers: {
      marvu: {
        async postMessage(m) {
          window.mensagens.push(m);
          if (m.comando.startsWith('plataforma:')) return responder({ ok: true, valor: window.respostas[m.comando] ?? null });
          const r = await fetch(`/ipc/${m.comando}`, {
            method: 'POST',
            headers: { Authorization: `Bearer ${chave}` },
            body: JSON.stringify(m.args),
          });
          const valor = await r.json();
          return responder(r.ok ? { ok: true, valor } : { ok: false, erro: valor });
        },
      },
    },
  };
}

describe('a página dentro da janela nativa', () => {
  let programa;
  let navegador;
  let pagina;
  let botao;

  const mensagens = () => pagina.evaluate(() => window.mensagens.splice(0));
  const responderCom = (comando, valor) =>
    pagina.evaluate(([c, v]) => (window.respostas[c] = v), [comando, valor]);
  const resposta = (texto) => pagina.locator('#resposta', { hasText: new RegExp(`^${texto}$`) }).waitFor();

  before(async () => {
    programa = await iniciarPrograma();
    navegador = await abrirChromium();
    const contexto = await navegador.newContext();
    await contexto.addInitScript(instalarCanal, new URL(programa.url).hash.replace('#chave=', ''));
    pagina = await novaPagina(contexto);
    ({ botao } = controles(pagina));
  });

  after(async () => {
    await navegador?.close();
    await programa?.encerrar();
  });

  test('os comandos vão pelo canal e as recusas voltam como texto na tela', async () => {
    await pagina.goto(new URL(programa.url).origin + '/');
    await pagina.locator('h1', { hasText: 'Criar seu acesso' }).waitFor();
    await campo(pagina, 'Seu nome').fill('Ana');
    await campo(pagina, 'Usuário').fill('ana');
    await campo(pagina, 'Nova senha').fill('abc');
    await campo(pagina, 'Repita a senha').fill('abc');
    await botao('Criar acesso').click();
    await pagina.locator('.erro', { hasText: 'A senha precisa ter pelo menos 4 caracteres.' }).waitFor();
    assert.deepEqual(await mensagens(), [
      { comando: 'auth_tem_usuario', args: {} },
      { comando: 'plataforma:diagnostico', args: { evento: 'entrada_pintada' } },
      { comando: 'auth_cadastrar', args: { nome: 'Ana', login: 'ana', senha: 'abc' } },
    ]);
  });

  test('a confirmação pede a caixa de aviso e traduz o índice do botão', async () => {
    await abrirVitrine(pagina, programa.url, { comChave: false });
    for (const [indice, esperado] of [
      [0, 'true'],
      [1, 'false'],
      [null, 'false'],
    ]) {
      await responderCom('plataforma:mensagem', indice);
      await botao('Perguntar').click();
      await resposta(esperado);
      assert.deepEqual(await mensagens(), [
        {
          comando: 'plataforma:mensagem',
          args: { titulo: 'Confirmar', texto: 'Excluir a conta Nubank?', tipo: 'aviso', botoes: ['Sim', 'Cancelar'] },
        },
      ]);
      await botao('Limpar').click();
    }
  });

  test('o CSV usa o diálogo de salvar da janela e grava pelo comando', async () => {
    // A planilha só é gravada para alguém conectado: o cadastro já conecta.
    await chamarPonte(programa.url, 'auth_cadastrar', { nome: 'Ana', login: 'ana', senha: 'abcd' });
    const pedidoSalvar = {
      comando: 'plataforma:salvar',
      args: {
        titulo: '',
        nome_sugerido: 'lancamentos-2026-03.csv',
        filtros: [{ nome: 'Planilha CSV', extensoes: ['csv'] }],
      },
    };
    await responderCom('plataforma:salvar', null);
    await botao('Exportar').click();
    await resposta('false');
    assert.deepEqual(await mensagens(), [pedidoSalvar]);
    await botao('Limpar').click();

    const destino = path.join(programa.dados, 'pela-janela.csv');
    await responderCom('plataforma:salvar', destino);
    await botao('Exportar').click();
    await resposta('true');
    const [salvar, gravar] = await mensagens();
    assert.deepEqual(salvar, pedidoSalvar);
    assert.equal(gravar.comando, 'salvar_texto');
    assert.equal(gravar.args.caminho, destino);
    assert.equal(await readFile(destino, 'utf8'), gravar.args.conteudo);
    assert.ok(gravar.args.conteudo.startsWith('\ufeffDescrição;Valor\r\n'));
  });

  test('abrir arquivo e pasta pedem os diálogos nativos; uma lista de caminhos conta como cancelado', async () => {
    await responderCom('plataforma:abrir', '/home/ana/copia.db');
    await botao('Abrir arquivo').click();
    await resposta('/home/ana/copia.db');
    assert.deepEqual(await mensagens(), [
      {
        comando: 'plataforma:abrir',
        args: { titulo: 'Restaurar backup', filtros: [{ nome: 'Backup do Marvu', extensoes: ['db'] }], pasta: false },
      },
    ]);

    await responderCom('plataforma:abrir', ['/a.db', '/b.db']);
    await botao('Escolher pasta').click();
    await resposta('null');
    assert.deepEqual(await mensagens(), [
      { comando: 'plataforma:abrir', args: { titulo: 'Pasta dos backups', filtros: [], pasta: true } },
    ]);
  });
});
