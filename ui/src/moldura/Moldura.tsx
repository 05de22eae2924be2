import { useEffect, useLayoutEffect, useRef } from 'preact/hooks';
import { DialogoLancamento } from '../compartilhado/lancamentos/dialogo';
import { focarTitulo, vigiarFocoPerdido } from '../componentes/foco';
import { preguicoso } from '../componentes/preguicoso';
import { Topo } from '../componentes/Topo';
import type { Usuario } from '../ponte/tipos';
import { ContextoSessao } from '../sessao';
import { SECOES } from '../telas/secoes';
import { BarraLateral } from './BarraLateral';
import { sair } from './sair';
import { useMoldura } from './useMoldura';

// Os resultados da busca vêm num pedaço à parte, na primeira busca; até lá, o título.
const TelaBusca = preguicoso(
  () => import('../telas/busca/TelaBusca').then((m) => m.TelaBusca),
  () => <Topo titulo="Busca" />,
);

interface Props {
  usuario: Usuario;
  aoSair: () => void;
}

// Moldura principal: barra lateral com as seções, o contexto de sessão e o backup automático.
export function Moldura({ usuario, aoSair }: Props) {
  const m = useMoldura(usuario);

  // Cada seção abre do topo, com o foco no título: a seguinte ao Tab é a primeira ação da tela,
  // não o resto da barra lateral. Vale também logo depois de entrar.
  const conteudo = useRef<HTMLElement>(null);
  useLayoutEffect(() => {
    if (conteudo.current) conteudo.current.scrollTop = 0;
    focarTitulo();
  }, [m.secao, m.vez]);
  useEffect(() => vigiarFocoPerdido(conteudo.current!), []);
  const atual = SECOES.find((s) => s.id === m.secao)!;

  return (
    <ContextoSessao.Provider value={m.sessao}>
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
        <BarraLateral
          usuario={usuario}
          secao={m.busca.naBusca ? null : m.secao}
          abrir={m.irPara}
          busca={m.busca}
          sair={() => void sair(aoSair)}
        />
        <main class="conteudo" id="conteudo" ref={conteudo}>
          {m.erroBackup !== '' && (
            <div class="aviso nao-imprimir" role="status">
              Backup automático não realizado: {m.erroBackup}{' '}
              <button type="button" class="btn link" onClick={m.ajustarBackup}>
                Ajustar
              </button>
            </div>
          )}
          {m.busca.naBusca ? (
            <TelaBusca filtro={m.busca.filtro} mudar={m.busca.mudarFiltro} aoAbrir={m.abrirAchado} />
          ) : (
            // a chave faz cada seção abrir do zero
            <atual.Tela key={`${m.secao}-${m.vez}`} nome={atual.nome} irPara={m.irPara} intencao={m.intencao} />
          )}
        </main>
      </div>
      {m.pedido !== null && (
        <DialogoLancamento
          tipoInicial={m.pedido.tipo}
          modelo={m.pedido.modelo}
          contaInicial={m.pedido.conta}
          aoFechar={m.fecharPedido}
          aoSalvar={() => {
            m.fecharPedido();
            m.sessao.recarregar();
          }}
        />
      )}
    </ContextoSessao.Provider>
  );
}
