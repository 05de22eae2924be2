import type { Mes } from '../formato/datas';

// Tipos que a moldura e as telas compartilham. Este arquivo não importa tela nenhuma: as telas
// dependem dele, e a lista de seções (secoes.ts) depende das telas, nunca o contrário.
export type IdSecao =
  | 'inicio'
  | 'lancamentos'
  | 'recorrentes'
  | 'contas'
  | 'cartoes'
  | 'categorias'
  | 'relatorios'
  | 'config'
  | 'ajuda'
  | 'sobre';

export interface Periodo {
  inicio: string;
  fim: string;
}

// Uma ida a uma seção que já diz o que mostrar ao abrir: "Relatórios, por categoria, neste
// período". A seção recebe só as intenções endereçadas a ela.
// Da busca: "Lançamentos, no mês deste lançamento, com a linha dele em foco".
export type Intencao =
  | { secao: 'relatorios'; aba: 'categorias'; periodo: Periodo }
  | { secao: 'lancamentos'; mes: Mes; id: number };

// Para onde ir: uma seção, aberta do zero, ou uma intenção.
export type Destino = IdSecao | Intencao;

export interface PropsTela {
  // Nome da seção, que a tela mostra no topo.
  nome: string;
  irPara: (destino: Destino) => void;
  intencao?: Intencao | undefined;
}
