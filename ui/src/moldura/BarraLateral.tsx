import type { Usuario } from '../ponte/tipos';
import { CampoBusca } from '../telas/busca/CampoBusca';
import type { IdSecao } from '../telas/navegacao';
import type { BuscaNaMoldura } from './useBuscaNaMoldura';
import { SECOES } from '../telas/secoes';

interface Props {
  usuario: Usuario;
  // Nenhuma seção em destaque enquanto os resultados da busca estão à vista.
  secao: IdSecao | null;
  abrir: (secao: IdSecao) => void;
  busca: BuscaNaMoldura;
  sair: () => void;
}

// A barra lateral: a marca, o campo de busca, um botão por seção (o da aberta em destaque) e a saudação com "Sair".
export function BarraLateral({ usuario, secao, abrir, busca, sair }: Props) {
  return (
    <aside class="lateral">
      <div class="marca">
        <img class="logo" src="logo.png" alt="Marvu" />
        Marvu Zazoriza
        <small>Controle financeiro pessoal</small>
      </div>
      <CampoBusca
        texto={busca.filtro.texto}
        mudar={(texto) => busca.mudarFiltro({ ...busca.filtro, texto })}
        aoBuscar={busca.buscar}
      />
      <nav class="nav" aria-label="Seções">
        {SECOES.map((s) => (
          <button
            key={s.id}
            type="button"
            class={s.id === secao ? 'ativo' : ''}
            aria-current={s.id === secao ? 'page' : undefined}
            onClick={() => abrir(s.id)}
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
        <button type="button" onClick={sair}>
          Sair
        </button>
      </div>
    </aside>
  );
}
