// Plataforma dentro da janela nativa: tudo passa pelo script message handler "marvu".
import type { ArgsServico, NomeServico, RespostaServico } from './comandos';
import { copiarTexto, imprimir } from './comum';
import { dialogosNativos } from './dialogos_nativos';
import type { Plataforma } from './plataforma';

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

export function criarPlataformaJanela(): Plataforma {
  return {
    invocar: chamar,
    ...dialogosNativos(servico),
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
