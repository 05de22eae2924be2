import { gravarChave, lerChave } from './armazenamento';

export type IdTema = 'azul' | 'verde' | 'roxo';
export type Modo = 'claro' | 'escuro' | 'sistema';
export interface EstadoTema {
  tema: IdTema;
  modo: Modo;
}

export const TEMAS: readonly { id: IdTema; nome: string; cor: string; lateral: string }[] = [
  { id: 'azul', nome: 'Azul', cor: '#2563eb', lateral: '#0f1b33' },
  { id: 'verde', nome: 'Verde', cor: '#059669', lateral: '#0b2a22' },
  { id: 'roxo', nome: 'Roxo', cor: '#7c3aed', lateral: '#1c1433' },
];
const MODOS: readonly Modo[] = ['claro', 'escuro', 'sistema'];
const PADRAO: EstadoTema = { tema: 'azul', modo: 'claro' };
const CONSULTA_ESCURO = '(prefers-color-scheme: dark)';

// Texto guardado (ou null) para o estado; qualquer coisa estranha cai no padrão.
export function interpretarTema(texto: string | null): EstadoTema {
  let dado: unknown;
  try {
    dado = JSON.parse(texto ?? '{}');
  } catch {
    return { ...PADRAO };
  }
  const obj = (typeof dado === 'object' && dado !== null ? dado : {}) as Record<string, unknown>;
  const tema = TEMAS.find((t) => t.id === obj.tema)?.id ?? PADRAO.tema;
  const modo = MODOS.find((m) => m === obj.modo) ?? PADRAO.modo;
  return { tema, modo };
}

export function modoEfetivo(estado: EstadoTema, sistemaEscuro: boolean): 'claro' | 'escuro' {
  return estado.modo === 'escuro' || (estado.modo === 'sistema' && sistemaEscuro) ? 'escuro' : 'claro';
}

function sistemaEscuro(): boolean {
  return window.matchMedia?.(CONSULTA_ESCURO).matches ?? false;
}

export function lerTema(): EstadoTema {
  return interpretarTema(lerChave('marvu-aparencia'));
}

export function aplicarTema(estado: EstadoTema): void {
  const raiz = document.documentElement;
  raiz.setAttribute('data-tema', estado.tema);
  raiz.setAttribute('data-modo', modoEfetivo(estado, sistemaEscuro()));
}

export function salvarTema(estado: EstadoTema): void {
  gravarChave('marvu-aparencia', JSON.stringify({ tema: estado.tema, modo: estado.modo }));
  aplicarTema(estado);
}

// Aplica o estado guardado e passa a seguir a preferência do sistema enquanto o modo for "sistema".
export function iniciarTema(): void {
  aplicarTema(lerTema());
  window.matchMedia?.(CONSULTA_ESCURO).addEventListener('change', () => {
    const estado = lerTema();
    if (estado.modo === 'sistema') aplicarTema(estado);
  });
}
