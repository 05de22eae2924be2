import { useState } from 'preact/hooks';
import { lerTema, salvarTema, TEMAS, type EstadoTema, type Modo } from '../../tema';

const MODOS: readonly { modo: Modo; rotulo: string }[] = [
  { modo: 'claro', rotulo: '☀ Claro' },
  { modo: 'escuro', rotulo: '☾ Escuro' },
  { modo: 'sistema', rotulo: 'Igual ao Windows' },
];

// Escolha de tema e de modo; cada clique grava e aplica na hora.
export function PainelAparencia() {
  const [estado, setEstado] = useState<EstadoTema>(lerTema);
  const mudar = (parte: Partial<EstadoTema>) => {
    const novo = { ...estado, ...parte };
    salvarTema(novo);
    setEstado(novo);
  };
  return (
    <div class="painel">
      <div class="painel-titulo">
        <h2>Aparência</h2>
      </div>
      <div class="opcoes-tema">
        {TEMAS.map((t) => (
          <button
            key={t.id}
            type="button"
            class={t.id === estado.tema ? 'opcao-tema ativo' : 'opcao-tema'}
            aria-pressed={t.id === estado.tema}
            onClick={() => mudar({ tema: t.id })}
          >
            <div class="amostra">
              <div class="lado" style={{ background: t.lateral }} />
              <div class="area">
                <i style={{ background: t.cor, width: '70%' }} />
                <i style={{ background: 'var(--borda)', width: '90%' }} />
                <i style={{ background: 'var(--borda)', width: '55%' }} />
              </div>
            </div>
            <div class="nome">{t.nome}</div>
          </button>
        ))}
      </div>
      <div class="abas sem-margem">
        {MODOS.map((m) => (
          <button
            key={m.modo}
            type="button"
            class={m.modo === estado.modo ? 'ativo' : ''}
            aria-pressed={m.modo === estado.modo}
            onClick={() => mudar({ modo: m.modo })}
          >
            {m.rotulo}
          </button>
        ))}
      </div>
    </div>
  );
}
