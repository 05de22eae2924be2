import { useEffect, useLayoutEffect, useMemo, useRef, useState } from 'preact/hooks';
import { DialogoLancamento } from '../compartilhado/lancamentos/DialogoLancamento';
import { focarTitulo, vigiarFocoPerdido } from '../componentes/foco';
import { useCarga } from '../consulta';
import { invocar } from '../ponte/comandos';
import { textoErro } from '../ponte/erro';
import type { ModeloLancamento, TipoLancamento, Usuario } from '../ponte/tipos';
import { ContextoSessao, type Sessao } from '../sessao';
import { CampoBusca } from '../telas/busca/CampoBusca';
import { TelaBusca } from '../telas/busca/TelaBusca';
import { SECOES } from '../telas/secoes';
import { useNavegacao } from './navegacao';
import { sair } from './sair';

interface PedidoLancamento {
  tipo: TipoLancamento;
  modelo?: ModeloLancamento | undefined;
  conta?: number | undefined;
}

interface Props {
  usuario: Usuario;
  aoSair: () => void;
}

// Contas e categorias chegam juntas e trocam juntas.
const carregarContexto = () => Promise.all([invocar('contas_listar', { todas: true }), invocar('categorias_listar', {})]);

// Moldura principal: barra lateral com as seções, o contexto de sessão e o backup automático.
export function Moldura({ usuario, aoSair }: Props) {
  const nav = useNavegacao();
  const { secao, naBusca } = nav;
  const [versao, setVersao] = useState(0);
  const [pedido, setPedido] = useState<PedidoLancamento | null>(null);
  const [erroBackup, setErroBackup] = useState('');
  // Uma falha aqui é calada de propósito: as telas seguem com as listas que já tinham.
  const contexto = useCarga(carregarContexto, [versao]);
  const [contas, categorias] = contexto.dados ?? [[], []];

  useEffect(() => {
    invocar('backup_automatico', {}).catch((e: unknown) => setErroBackup(textoErro(e)));
  }, []);

  // Cada seção abre do topo, com o foco no título: a seguinte ao Tab é a primeira ação da tela,
  // não o resto da barra lateral. Vale também logo depois de entrar.
  const conteudo = useRef<HTMLElement>(null);
  useLayoutEffect(() => {
    if (conteudo.current) conteudo.current.scrollTop = 0;
    focarTitulo();
  }, [secao, nav.vez]);
  useEffect(() => vigiarFocoPerdido(conteudo.current!), []);

  const sessao = useMemo<Sessao>(
    () => ({
      usuario,
      contas,
      categorias,
      versao,
      recarregar: () => setVersao((v) => v + 1),
      novoLancamento: (tipo, modelo, conta) => setPedido({ tipo: modelo?.tipo ?? tipo ?? 'saida', modelo, conta }),
    }),
    [usuario, contas, categorias, versao],
  );
  const atual = SECOES.find((s) => s.id === secao)!;

  return (
    <ContextoSessao.Provider value={sessao}>
      <div class="app">
        <a
          class="pular"
          href="#conteudo"
          onClick={(e) => {
            e.preventDefault();
            focarTitulo();
          }}
        >
          Ir para o conteúdo
        </a>
        <aside class="lateral">
          <div class="marca">
            <img class="logo" src="logo.png" alt="Marvu" />
            Marvu Zazoriza
            <small>Controle financeiro pessoal</small>
          </div>
          <CampoBusca texto={nav.filtro.texto} mudar={(texto) => nav.mudarFiltro({ ...nav.filtro, texto })} aoBuscar={nav.buscar} />
          <nav class="nav" aria-label="Seções">
            {SECOES.map((s) => (
              <button
                key={s.id}
                type="button"
                class={s.id === secao && !naBusca ? 'ativo' : ''}
                aria-current={s.id === secao && !naBusca ? 'page' : undefined}
                onClick={() => nav.irPara(s.id)}
              >
                <span class="ico" aria-hidden="true">
                  {s.icone}
                </span>
                {s.nome}
              </button>
            ))}
          </nav>
          <div class="rodape-lateral">
            Olá, <b>{usuario.nome}</b>
            <button type="button" onClick={() => void sair(aoSair)}>
              Sair
            </button>
          </div>
        </aside>
        <main class="conteudo" id="conteudo" ref={conteudo}>
          {erroBackup !== '' && (
            <div class="aviso nao-imprimir" role="status">
              Backup automático não realizado: {erroBackup}{' '}
              <button
                type="button"
                class="btn link"
                onClick={() => {
                  nav.irPara('config');
                  setErroBackup('');
                }}
              >
                Ajustar
              </button>
            </div>
          )}
          {naBusca ? (
            <TelaBusca filtro={nav.filtro} mudar={nav.mudarFiltro} aoAbrir={nav.abrir} />
          ) : (
            // a chave faz cada seção abrir do zero
            <atual.Tela key={`${secao}-${nav.vez}`} nome={atual.nome} irPara={nav.irPara} abrir={nav.aberto} />
          )}
        </main>
      </div>
      {pedido !== null && (
        <DialogoLancamento
          tipoInicial={pedido.tipo}
          modelo={pedido.modelo}
          contaInicial={pedido.conta}
          aoFechar={() => setPedido(null)}
          aoSalvar={() => {
            setPedido(null);
            sessao.recarregar();
          }}
        />
      )}
    </ContextoSessao.Provider>
  );
}
