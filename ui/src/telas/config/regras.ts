// Regras puras da tela de configurações.
import { mostrarData } from '../../formato/datas';

// Dias inteiros desde a meia-noite local da data até agora.
export function diasDesde(data: string, agora: Date = new Date()): number {
  const [a, m, d] = data.split('-').map(Number);
  const meiaNoite = new Date(a!, m! - 1, d!);
  return Math.floor((agora.getTime() - meiaNoite.getTime()) / 86_400_000);
}

export type StatusBackup = { aviso: true; texto: string } | { aviso: false; data: string };

export function statusBackup(ultimo: string | null, agora: Date = new Date()): StatusBackup {
  if (ultimo === null) return { aviso: true, texto: 'Você ainda não fez nenhum backup.' };
  const dias = diasDesde(ultimo, agora);
  if (dias > 7) return { aviso: true, texto: `Último backup há ${dias} dias (${mostrarData(ultimo)}).` };
  return { aviso: false, data: mostrarData(ultimo) };
}
