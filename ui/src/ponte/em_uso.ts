// A plataforma desta página. A partida (main.tsx) escolhe entre a janela nativa e o navegador e a
// entrega aqui antes do primeiro desenho; as telas só leem `plataforma`.
import type { Plataforma } from './plataforma';

export let plataforma: Plataforma;

export function usarPlataforma(p: Plataforma): void {
  plataforma = p;
}
