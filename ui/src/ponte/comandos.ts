// Cliente tipado da superfície de comandos. As tabelas `Comandos` e `Servicos` são geradas na
// compilação a partir do registro nativo (contrato.ts), então nome, argumentos e resultado de
// cada comando e de cada serviço de plataforma vêm do próprio lado nativo.
import type { Comandos, Servicos } from '#gerado/contrato';
import { plataforma } from './em_uso';

export type NomeComando = keyof Comandos;
export type ArgsDe<N extends NomeComando> = Comandos[N]['args'];
export type ResultadoDe<N extends NomeComando> = Comandos[N]['res'];

// Os serviços de plataforma (diálogos, caixas, versão), que a janela ou a ponte atendem.
export type NomeServico = keyof Servicos;
export type ArgsServico<N extends NomeServico> = Servicos[N]['args'];
export type RespostaServico<N extends NomeServico> = Servicos[N]['res'];

// Resolve com o resultado ou rejeita com o texto do lado nativo.
export function invocar<N extends NomeComando>(nome: N, args: ArgsDe<N>): Promise<ResultadoDe<N>> {
  return plataforma.invocar(nome, args) as Promise<ResultadoDe<N>>;
}
