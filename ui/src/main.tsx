import { render } from 'preact';
import { Portao } from './moldura/Portao';
import { usarPlataforma } from './ponte/em_uso';
import { criarPlataformaJanela, naJanela } from './ponte/janela';
import { criarPlataformaNavegador } from './ponte/navegador';
import { iniciarTema } from './tema';
import { instalarValidacao } from './validacao';

const TIPOS_TEXTO = new Set(['text', 'password', 'search', 'email', 'url', 'tel', 'number']);

// O menu de contexto só aparece em campos de texto, onde serve para copiar e colar.
function emCampoDeTexto(alvo: EventTarget | null): boolean {
  if (!(alvo instanceof Element)) return false;
  if (alvo.closest('textarea')) return true;
  const campo = alvo.closest('input');
  return campo !== null && TIPOS_TEXTO.has(campo.type);
}

// Dentro da janela nativa o canal "marvu" existe; sem ele, a página está no navegador.
usarPlataforma(naJanela() ? criarPlataformaJanela() : criarPlataformaNavegador());
iniciarTema();
document.addEventListener('contextmenu', (e) => {
  if (!emCampoDeTexto(e.target)) e.preventDefault();
});
instalarValidacao();
render(<Portao />, document.getElementById('root')!);
