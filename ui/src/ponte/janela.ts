// Plataforma dentro da janela nativa: tudo passa pelo script message handler "marvu".
import type { ArgsServico, NomeServico, RespostaServico } from './comandos';
import { caminhoUnico, copiarTexto, imprimir } from './comum';
import type { FiltroArquivo, Plataforma } from './plataforma';
import type { FiltroArquivo as FiltroServico } from './tipos';

interface Canal {
  postMessage(mensagem: { comando: string; args: object }): Promise<unknown>;
}

declare global {
  interface Window {
    webkit?: { messageHandlers?: { marvu?: Canal } };
  }
}

export function naJanela(): boolean {
  return window.webkit?.messageHandlers?.marvu !== undefined;
}

async function chamar(comando: string, args: object): Promise<unknown> {
  const texto = await window.webkit!.messageHandlers!.marvu!.postMessage({ comando, args });
  const resposta = JSON.parse(String(texto)) as { ok: true; valor: unknown } | { ok: false; erro: string };
  if (resposta.ok) return resposta.valor;
  throw resposta.erro;
}

// Os serviços passam pelo mesmo canal, com nome, argumentos e resposta do contrato.
function servico<N extends NomeServico>(nome: N, args: ArgsServico<N>): Promise<RespostaServico<N>> {
  return chamar(nome, args) as Promise<RespostaServico<N>>;
}

const filtros = (lista: FiltroArquivo[] | undefined): FiltroServico[] =>
  (lista ?? []).map((f) => ({ nome: f.name, extensoes: f.extensions }));

export function criarPlataformaJanela(): Plataforma {
  return {
    invocar: chamar,
    async abrirArquivo(o) {
      const r = await servico('plataforma:abrir', {
        titulo: o.title ?? '',
        filtros: filtros(o.filters),
        pasta: o.directory === true,
      });
      return caminhoUnico(r);
    },
    async salvarArquivo(o) {
      const r = await servico('plataforma:salvar', {
        titulo: '',
        nome_sugerido: o.defaultPath ?? '',
        filtros: filtros(o.filters),
      });
      return caminhoUnico(r);
    },
    async mensagem(texto, o) {
      const indice = await servico('plataforma:mensagem', {
        titulo: o.title,
        texto,
        tipo: o.kind === 'warning' ? 'aviso' : 'info',
        botoes: o.buttons,
      });
      return typeof indice === 'number' ? (o.buttons[indice] ?? null) : null;
    },
    async abrirUrl(url) {
      await servico('plataforma:abrir_url', { url });
    },
    async versao() {
      return servico('plataforma:versao', {});
    },
    copiarTexto,
    imprimir,
    sinalizarPintura(evento) {
      // Dois quadros: o primeiro desenha, o segundo garante que já foi para a tela.
      // Sem MARVU_DIAGNOSTICO a janela recusa o serviço, o que aqui não importa.
      requestAnimationFrame(() =>
        requestAnimationFrame(() => void servico('plataforma:diagnostico', { evento }).catch(() => undefined)),
      );
    },
  };
}
