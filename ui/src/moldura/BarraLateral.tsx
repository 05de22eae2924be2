import type { Usuario } from '../ponte/tipos';
import type { IdSecao } from '../telas/navegacao';
import { SECOES } from '../telas/secoes';

interface Props {
  usuario: Usuario;
  secao: IdSecao;
  abrir: (secao: IdSecao) => void;
  sair: () => void;
}

// A barra lateral: a marca, um botão por seção (o da aberta em destaque) e a saudação com "Sair".
export function BarraLateral({ usuario, secao, abrir, sair }: Props) {
  return (
    <aside class="lateral">
      <div class="marca">
        <img class="logo" src="logo.png" alt="Marvu" />
        Marvu Zazoriza
        <small>Controle financeiro pessoal</small>
      </div>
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
