import { useEffect, useMemo, useState } from 'preact/hooks';
import { api } from '../../ponte/comandos';
import { textoErro } from '../../ponte/erro';
import type { Categoria, Conta, ModeloLancamento, TipoLancamento, Usuario } from '../../ponte/tipos';
import { ContextoSessao, type Sessao } from '../../sessao';
import { PainelAparencia } from '../aparencia/PainelAparencia';
import { sair } from '../entrada/sair';
import { SECOES, type IdSecao } from './secoes';

export interface PedidoLancamento {
  tipo: TipoLancamento;
  modelo?: ModeloLancamento | undefined;
}

interface Props {
  usuario: Usuario;
  aoSair: () => void;
}

// Moldura principal: barra lateral com as seções, o contexto de sessão e o backup automático.
export function Moldura({ usuario, aoSair }: Props) {
  const [secao, setSecao] = useState<IdSecao>('inicio');
  const [contas, setContas] = useState<Conta[]>([]);
  const [categorias, setCategorias] = useState<Categoria[]>([]);
  const [versao, setVersao] = useState(0);
  // o pedido de novo lançamento é atendido pelo diálogo de lançamento
  const [, setPedido] = useState<PedidoLancamento | null>(null);
  const [erroBackup, setErroBackup] = useState('');

  useEffect(() => {
    Promise.all([api.contas(true), api.categorias()]).then(
      ([c, k]) => {
        setContas(c);
        setCategorias(k);
      },
      () => undefined,
    );
  }, [versao]);

  useEffect(() => {
    api.backupAutomatico().catch((e) => setErroBackup(textoErro(e)));
  }, []);

  const sessao = useMemo<Sessao>(
    () => ({
      usuario,
      contas,
      categorias,
      versao,
      recarregar: () => setVersao((v) => v + 1),
      novoLancamento: (tipo, modelo) => setPedido({ tipo: modelo?.tipo ?? tipo ?? 'saida', modelo }),
    }),
    [usuario, contas, categorias, versao],
  );
  const atual = SECOES.find((s) => s.id === secao)!;

  return (
    <ContextoSessao.Provider value={sessao}>
      <div class="app">
        <aside class="lateral">
          <div class="marca">
            <img class="logo" src="logo.png" alt="Marvu" />
            Marvu Zazoriza
            <small>Controle financeiro pessoal</small>
          </div>
          <nav class="nav">
            {SECOES.map((s) => (
              <button key={s.id} type="button" class={s.id === secao ? 'ativo' : ''} onClick={() => setSecao(s.id)}>
                <span class="ico">{s.icone}</span>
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
        <main class="conteudo">
          {erroBackup !== '' && (
            <div class="aviso nao-imprimir">
              Backup automático não realizado: {erroBackup}{' '}
              <button
                type="button"
                class="btn link"
                onClick={() => {
                  setSecao('config');
                  setErroBackup('');
                }}
              >
                Ajustar
              </button>
            </div>
          )}
          <div class="topo" key={secao}>
            <h1>{atual.nome}</h1>
          </div>
          {secao === 'config' && <PainelAparencia />}
        </main>
      </div>
    </ContextoSessao.Provider>
  );
}
