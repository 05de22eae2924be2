// Cliente tipado da superfície de comandos. A tabela `Comandos` é gerada na compilação a
// partir do registro nativo (contrato.ts), então nome, argumentos e resultado de cada
// comando vêm do próprio lado nativo.
import type { Comandos } from '../../gerado/contrato';
import { plataforma } from './plataforma';

export type NomeComando = keyof Comandos;
export type ArgsDe<N extends NomeComando> = Comandos[N]['args'];
export type ResultadoDe<N extends NomeComando> = Comandos[N]['res'];

// Resolve com o resultado ou rejeita com o texto do lado nativo.
export function invocar<N extends NomeComando>(nome: N, args: ArgsDe<N>): Promise<ResultadoDe<N>> {
  return plataforma.invocar(nome, args) as Promise<ResultadoDe<N>>;
}
