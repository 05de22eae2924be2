// Datas em texto AAAA-MM-DD pelo relógio local, e o valor de mês {ano, mes} das telas.
import { NOMES_MESES } from './tabelas';

export interface Mes {
  ano: number;
  mes: number;
}

const dois = (n: number) => String(n).padStart(2, '0');
const quatro = (n: number) => String(n).padStart(4, '0');

export function hoje(agora: Date = new Date()): string {
  return `${quatro(agora.getFullYear())}-${dois(agora.getMonth() + 1)}-${dois(agora.getDate())}`;
}

export function mesAtual(agora: Date = new Date()): Mes {
  return { ano: agora.getFullYear(), mes: agora.getMonth() + 1 };
}

// AAAA-MM-DD vira DD/MM/AAAA; AAAA-MM vira MM/AAAA.
export function mostrarData(texto: string): string {
  return texto.split('-').reverse().join('/');
}

export function somarMeses(m: Mes, delta: number): Mes {
  const indice = m.ano * 12 + (m.mes - 1) + delta;
  return { ano: Math.floor(indice / 12), mes: (((indice % 12) + 12) % 12) + 1 };
}

export function referencia(m: Mes): string {
  return `${quatro(m.ano)}-${dois(m.mes)}`;
}

export function primeiroDia(m: Mes): string {
  return `${referencia(m)}-01`;
}

export function ultimoDia(m: Mes): string {
  return `${referencia(m)}-${dois(new Date(m.ano, m.mes, 0).getDate())}`;
}

// Março de 2026
export function tituloMes(m: Mes): string {
  return `${NOMES_MESES[m.mes - 1]} de ${m.ano}`;
}

// "2026-03" vira Março/2026
export function rotuloReferencia(ref: string): string {
  const [ano, mes] = ref.split('-');
  return `${NOMES_MESES[Number(mes) - 1]}/${ano}`;
}
