// Textos em português para os controles que o navegador recusa ao enviar um formulário. Sem
// isto a dica da página sai na língua do sistema ("Please fill out this field.").
import { mostrarData } from './formato/datas';

export interface Controle {
  readonly validity: Pick<
    ValidityState,
    | 'valueMissing'
    | 'badInput'
    | 'typeMismatch'
    | 'rangeUnderflow'
    | 'rangeOverflow'
    | 'stepMismatch'
    | 'tooShort'
    | 'tooLong'
    | 'patternMismatch'
  >;
  readonly type: string;
  readonly value: string;
  readonly title?: string;
  readonly min?: string;
  readonly max?: string;
  readonly step?: string;
  readonly minLength?: number;
  readonly maxLength?: number;
}

const DATAS = new Set(['date', 'month']);

// Limite como a pessoa o lê: data em DD/MM/AAAA, número com vírgula.
function limite(c: Controle, valor: string): string {
  return DATAS.has(c.type) ? mostrarData(valor) : valor.replace('.', ',');
}

function faltando(tipo: string): string {
  if (tipo === 'checkbox') return 'Marque esta caixa para continuar.';
  if (tipo === 'radio') return 'Escolha uma das opções.';
  if (tipo === 'file') return 'Escolha um arquivo.';
  if (tipo.startsWith('select')) return 'Escolha um item da lista.';
  return 'Preencha este campo.';
}

// A mensagem para o primeiro problema do controle; null quando o navegador não vê nenhum.
export function mensagemValidacao(c: Controle): string | null {
  const v = c.validity;
  const data = DATAS.has(c.type);
  if (v.valueMissing) return faltando(c.type);
  if (v.badInput) return c.type === 'number' ? 'Digite um número.' : data ? 'Digite uma data completa.' : 'Digite um valor válido.';
  if (v.typeMismatch) {
    if (c.type === 'email') return 'Digite um endereço de e-mail válido.';
    if (c.type === 'url') return 'Digite um endereço da web válido.';
    return 'Digite um valor válido.';
  }
  if (v.rangeUnderflow) {
    const min = limite(c, c.min ?? '');
    return data ? `Escolha ${min} ou uma data depois.` : `O valor precisa ser pelo menos ${min}.`;
  }
  if (v.rangeOverflow) {
    const max = limite(c, c.max ?? '');
    return data ? `Escolha ${max} ou uma data antes.` : `O valor pode ser no máximo ${max}.`;
  }
  if (v.stepMismatch)
    return c.type === 'number' && (c.step ?? '') === '' ? 'Digite um número inteiro.' : 'Digite um valor válido.';
  if (v.tooShort) return `Use pelo menos ${c.minLength} caracteres (agora são ${c.value.length}).`;
  if (v.tooLong) return `Use no máximo ${c.maxLength} caracteres (agora são ${c.value.length}).`;
  if (v.patternMismatch) return c.title ? `Use o formato pedido: ${c.title}` : 'Use o formato pedido.';
  return null;
}

type Elemento = HTMLInputElement | HTMLSelectElement | HTMLTextAreaElement;

// Controles com uma mensagem nossa; a mensagem própria de uma tela nunca é tocada.
const nossos = new Set<Elemento>();

function validavel(alvo: EventTarget | null): alvo is Elemento {
  return alvo instanceof HTMLInputElement || alvo instanceof HTMLSelectElement || alvo instanceof HTMLTextAreaElement;
}

// Refaz a mensagem pelo estado atual: some quando o valor passou a valer.
function reavaliar(el: Elemento) {
  const msg = mensagemValidacao(el);
  el.setCustomValidity(msg ?? '');
  if (msg === null || !el.isConnected) nossos.delete(el);
  else nossos.add(el);
}

// Instala uma vez para o documento inteiro.
export function instalarValidacao(): void {
  document.addEventListener(
    'invalid',
    (e) => {
      if (validavel(e.target) && (nossos.has(e.target) || !e.target.validity.customError)) reavaliar(e.target);
    },
    true,
  );
  const aoMudar = (e: Event) => {
    if (validavel(e.target) && nossos.has(e.target)) reavaliar(e.target);
  };
  document.addEventListener('input', aoMudar, true);
  document.addEventListener('change', aoMudar, true);
  // Um valor trocado pelo código não avisa ninguém; antes de cada envio (clique ou Enter) as
  // mensagens guardadas são refeitas, para que uma velha não barre um valor que já vale.
  const antesDeEnviar = () => [...nossos].forEach(reavaliar);
  document.addEventListener('click', antesDeEnviar, true);
  document.addEventListener(
    'keydown',
    (e) => {
      if (e.key === 'Enter') antesDeEnviar();
    },
    true,
  );
}
