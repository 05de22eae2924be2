// Plataforma no navegador (modo --navegador): comandos por HTTP na própria origem, com a chave
// de acesso do endereço; caixas e seletores desenhados pela página.
import { VERSAO } from '../fabricante';
import { caminhoUnico, copiarTexto, imprimir } from './comum';
import { CaixaMensagem, mostrarDialogo, SeletorArquivo, type ModoSeletor } from './dialogos_navegador';
import { postar } from './pedido_http';
import type { FiltroArquivo, Plataforma } from './plataforma';


const CHAVE_SESSAO = 'marvu-chave';

// A chave vem no fragmento #chave=...; fica na sessionStorage para que recarregar continue valendo.
function chaveDeAcesso(): string {
  const fragmento = new URLSearchParams(window.location.hash.slice(1)).get('chave');
  try {
    if (fragmento) {
      window.sessionStorage.setItem(CHAVE_SESSAO, fragmento);
      window.history.replaceState(null, '', window.location.pathname);
    }
    return window.sessionStorage.getItem(CHAVE_SESSAO) ?? fragmento ?? '';
  } catch {
    return fragmento ?? '';
  }
}

export function criarPlataformaNavegador(): Plataforma {
  const chave = chaveDeAcesso();
  let documentos: Promise<string> | null = null;
  const pastaDocumentos = () =>
    (documentos ??= postar('/plataforma/pasta_documentos', chave, {}).then(
      (p) => (typeof p === 'string' ? p : ''),
      () => '',
    ));
  const seletor = async (modo: ModoSeletor, titulo: string | undefined, nome: string, filtros: FiltroArquivo[]) => {
    const pasta = await pastaDocumentos();
    const inicial = pasta === '' ? nome : `${pasta.replace(/\/+$/, '')}/${nome}`;
    const r = await mostrarDialogo<string | null>((responder) => (
      <SeletorArquivo modo={modo} titulo={titulo} inicial={inicial} filtros={filtros} responder={responder} />
    ));
    return caminhoUnico(r);
  };

  return {
    invocar: (comando, args) => postar(`/ipc/${encodeURIComponent(comando)}`, chave, args),
    abrirArquivo: (o) => seletor(o.directory ? 'pasta' : 'abrir', o.title, '', o.filters ?? []),
    salvarArquivo: (o) => seletor('salvar', undefined, o.defaultPath ?? '', o.filters ?? []),
    mensagem: (texto, o) =>
      mostrarDialogo<string | null>((responder) => (
        <CaixaMensagem titulo={o.title} texto={texto} botoes={o.buttons} responder={responder} />
      )),
    async abrirUrl(url) {
      window.open(url, '_blank', 'noopener');
    },
    versao: async () => VERSAO,
    copiarTexto,
    imprimir,
    sinalizarPintura() {},
  };
}
