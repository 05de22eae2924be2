// Plataforma no navegador (modo --navegador): comandos por HTTP na própria origem, com a chave
// de acesso do endereço; caixas e seletores desenhados pela página, ou os do sistema quando a
// página é a janela do programa no Windows.
import { VERSAO } from '../fabricante';
import type { ArgsServico, NomeServico, RespostaServico } from './comandos';
import { caminhoUnico, copiarTexto, imprimir } from './comum';
import { CaixaMensagem, mostrarDialogo, SeletorArquivo, type ModoSeletor } from './dialogos_navegador';
import { dialogosNativos } from './dialogos_nativos';
import { escolherNoNavegador } from './escolher_arquivo';
import { postar } from './pedido_http';
import type { FiltroArquivo, Plataforma } from './plataforma';

const CHAVE_SESSAO = 'marvu-chave';
const JANELA_SESSAO = 'marvu-janela';

// A chave vem no fragmento #chave=...; fica na sessionStorage para que recarregar continue valendo.
// Com &janela=1 a página é a janela do programa no Windows, com os diálogos do sistema.
function acesso(): { chave: string; janela: boolean } {
  const fragmento = new URLSearchParams(window.location.hash.slice(1));
  const chave = fragmento.get('chave');
  const janela = fragmento.get('janela') === '1';
  try {
    if (chave) {
      window.sessionStorage.setItem(CHAVE_SESSAO, chave);
      if (janela) window.sessionStorage.setItem(JANELA_SESSAO, '1');
      window.history.replaceState(null, '', window.location.pathname);
    }
    return {
      chave: window.sessionStorage.getItem(CHAVE_SESSAO) ?? chave ?? '',
      janela: window.sessionStorage.getItem(JANELA_SESSAO) === '1',
    };
  } catch {
    return { chave: chave ?? '', janela };
  }
}

export function criarPlataformaNavegador(): Plataforma {
  const { chave, janela } = acesso();
  const ipc = (nome: string, args: object) => postar(`/ipc/${encodeURIComponent(nome)}`, chave, args);
  // Os serviços que a página não faz sozinha vão pela ponte como os comandos, tipados pelo contrato.
  const servico = <N extends NomeServico>(nome: N, args: ArgsServico<N>) =>
    ipc(nome, args) as Promise<RespostaServico<N>>;
  let documentos: Promise<string> | null = null;
  const pastaDocumentos = () => (documentos ??= servico('plataforma:pasta_documentos', {}).catch(() => ''));
  const seletor = async (modo: ModoSeletor, titulo: string | undefined, nome: string, filtros: FiltroArquivo[]) => {
    const pasta = await pastaDocumentos();
    const inicial = pasta === '' ? nome : `${pasta.replace(/\/+$/, '')}/${nome}`;
    const r = await mostrarDialogo<string | null>((responder) => (
      <SeletorArquivo modo={modo} titulo={titulo} inicial={inicial} filtros={filtros} responder={responder} />
    ));
    return caminhoUnico(r);
  };

  return {
    invocar: ipc,
    abrirArquivo: (o) => seletor(o.directory ? 'pasta' : 'abrir', o.title, '', o.filters ?? []),
    salvarArquivo: (o) => seletor('salvar', undefined, o.defaultPath ?? '', o.filters ?? []),
    escolherParaLer: escolherNoNavegador,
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
    ...(janela ? dialogosNativos(servico) : {}),
  };
}
