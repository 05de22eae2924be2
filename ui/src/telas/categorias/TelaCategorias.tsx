import { useState } from 'preact/hooks';
import { useAcao } from '../../acao';
import { AcaoLinha } from '../../componentes/AcaoLinha';
import { LinhaErro } from '../../componentes/LinhaErro';
import { Topo } from '../../componentes/Topo';
import { useComando } from '../../consulta';
import { formatarDinheiro } from '../../formato/dinheiro';
import { COR_PADRAO } from '../../formato/tabelas';
import { confirmar } from '../../ponte/caixas';
import { invocar } from '../../ponte/comandos';
import type { Categoria, CategoriaIn, TipoCategoria } from '../../ponte/tipos';
import { useSessao } from '../../sessao';
import type { PropsTela } from '../navegacao';
import { DialogoCategoria } from './DialogoCategoria';

const PAINEIS: readonly { tipo: TipoCategoria; titulo: string; cor: string }[] = [
  { tipo: 'saida', titulo: 'Categorias de saída', cor: COR_PADRAO.categoriaSaida },
  { tipo: 'entrada', titulo: 'Categorias de entrada', cor: COR_PADRAO.categoriaEntrada },
];

// Categorias de saída e de entrada, cada uma com sua cor; as de saída, com o limite mensal.
export function TelaCategorias({ nome }: PropsTela) {
  const { categorias, recarregar } = useSessao();
  const limites = new Map((useComando('orcamentos_listar', {}).dados ?? []).map((l) => [l.categoria_id, l.limite]));
  const [aberta, setAberta] = useState<CategoriaIn | null>(null);
  const { erro, rodar } = useAcao();

  const excluir = (c: Categoria) =>
    rodar(async () => {
      if (!(await confirmar(`Excluir a categoria "${c.nome}"?\n\nOs lançamentos dela ficarão como "Sem categoria".`)))
        return;
      await invocar('categoria_excluir', { id: c.id });
      recarregar();
    });

  return (
    <>
      <Topo titulo={nome} />
      <LinhaErro msg={erro} />
      <div class="grade g2">
        {PAINEIS.map((p) => (
          <div key={p.tipo} class="painel">
            <div class="painel-titulo">
              <h2>{p.titulo}</h2>
              <button
                type="button"
                class="btn mini"
                onClick={() => setAberta({ id: null, nome: '', tipo: p.tipo, cor: p.cor })}
              >
                + Adicionar
              </button>
            </div>
            {categorias
              .filter((c) => c.tipo === p.tipo)
              .map((c) => (
                <div key={c.id} class="lista-item">
                  <span class="bolinha" style={{ background: c.cor }} />
                  {/* O limite, quando há, embaixo do nome: o nome não perde espaço para ele. */}
                  <span class="nome-categoria">
                    <span class="cortado" title={c.nome}>
                      {c.nome}
                    </span>
                    {limites.has(c.id) && (
                      <span class="suave pequeno cortado">Limite mensal {formatarDinheiro(limites.get(c.id)!)}</span>
                    )}
                  </span>
                  <span class="espaco" />
                  <span class="sem-quebra">
                    <AcaoLinha rotulo="Editar" icone="✎" aoClicar={() => setAberta({ ...c })} />{' '}
                    <AcaoLinha rotulo="Excluir" icone="✕" perigo aoClicar={() => void excluir(c)} />
                  </span>
                </div>
              ))}
          </div>
        ))}
      </div>
      {aberta !== null && (
        <DialogoCategoria
          cat={aberta}
          limite={aberta.id ? (limites.get(aberta.id) ?? 0) : 0}
          aoFechar={() => setAberta(null)}
          aoSalvar={() => {
            setAberta(null);
            recarregar();
          }}
        />
      )}
    </>
  );
}
