// Caixa de mensagem e seletores de arquivo/pasta desenhados pela própria página no navegador,
// com os mesmos textos e botões da janela nativa.
import { render, type VNode } from 'preact';
import { useState } from 'preact/hooks';
import { Campo } from '../componentes/Campo';
import { Modal, RodapeFormulario } from '../componentes/Modal';
import type { FiltroArquivo } from './plataforma';

// Mostra um diálogo numa camada própria e resolve com a resposta dele.
export function mostrarDialogo<T>(desenhar: (responder: (v: T) => void) => VNode): Promise<T> {
  return new Promise((resolve) => {
    const camada = document.createElement('div');
    document.body.appendChild(camada);
    const responder = (v: T) => {
      render(null, camada);
      camada.remove();
      resolve(v);
    };
    render(desenhar(responder), camada);
  });
}

interface MensagemProps {
  titulo: string;
  texto: string;
  botoes: string[];
  responder: (botao: string | null) => void;
}

// O foco começa no último botão, o que desiste ("Cancelar" numa confirmação): um Enter
// apertado sem ler não apaga nada.
export function CaixaMensagem({ titulo, texto, botoes, responder }: MensagemProps) {
  return (
    <Modal
      titulo={titulo}
      aoFechar={() => responder(null)}
      rodape={botoes.map((b, i) => (
        <button
          key={b}
          type="button"
          class={i === 0 ? 'btn primario' : 'btn'}
          autoFocus={i === botoes.length - 1}
          onClick={() => responder(b)}
        >
          {b}
        </button>
      ))}
    >
      <p class="texto-mensagem">{texto}</p>
    </Modal>
  );
}

export type ModoSeletor = 'abrir' | 'pasta' | 'salvar';

const TEXTOS: Record<ModoSeletor, { titulo: string; botao: string }> = {
  abrir: { titulo: 'Abrir arquivo', botao: 'Abrir' },
  pasta: { titulo: 'Escolher pasta', botao: 'Selecionar' },
  salvar: { titulo: 'Salvar arquivo', botao: 'Salvar' },
};

interface SeletorProps {
  modo: ModoSeletor;
  titulo?: string | undefined;
  inicial: string;
  filtros: FiltroArquivo[];
  responder: (caminho: string | null) => void;
}

export function SeletorArquivo({ modo, titulo, inicial, filtros, responder }: SeletorProps) {
  const [caminho, setCaminho] = useState(inicial);
  const textos = TEXTOS[modo];
  const enviar = (e: Event) => {
    e.preventDefault();
    if (caminho.trim() !== '') responder(caminho.trim());
  };
  return (
    <Modal
      titulo={titulo || textos.titulo}
      aoFechar={() => responder(null)}
      rodape={
        <RodapeFormulario
          form="seletor-arquivo"
          rotulo={textos.botao}
          aoCancelar={() => responder(null)}
          desativado={caminho.trim() === ''}
        />
      }
    >
      <form id="seletor-arquivo" onSubmit={enviar}>
        <Campo rotulo={modo === 'pasta' ? 'Pasta' : 'Arquivo'}>
          <input type="text" value={caminho} autoFocus onInput={(e) => setCaminho(e.currentTarget.value)} />
        </Campo>
        {filtros.map((f) => (
          <p key={f.name} class="suave pequeno">
            {f.name} ({f.extensions.map((x) => `*.${x}`).join(', ')})
          </p>
        ))}
      </form>
    </Modal>
  );
}
