// As seções da moldura principal, na ordem da barra lateral. Uma tela nova entra aqui, numa
// linha; a moldura desenha o botão e abre a tela, sempre do zero.
import type { ComponentType } from 'preact';
import type { Mes } from '../formato/datas';
import { TelaAjuda } from './ajuda/TelaAjuda';
import { TelaCartoes } from './cartoes/TelaCartoes';
import { TelaCategorias } from './categorias/TelaCategorias';
import { TelaConfiguracoes } from './config/TelaConfiguracoes';
import { TelaContas } from './contas/TelaContas';
import { TelaInicio } from './inicio/TelaInicio';
import { TelaLancamentos } from './lancamentos/TelaLancamentos';
import { TelaRecorrentes } from './recorrentes/TelaRecorrentes';
import { TelaRelatorios } from './relatorios/TelaRelatorios';
import { TelaSobre } from './sobre/TelaSobre';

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

// Um lançamento achado na busca, aberto no mês dele com a linha em foco.
export interface LancamentoAberto {
  mes: Mes;
  id: number;
}

export interface PropsTela {
  // Nome da seção, que a tela mostra no topo.
  nome: string;
  irPara: (secao: IdSecao) => void;
  // Só em Lançamentos.
  abrir?: LancamentoAberto | undefined;
}

export interface Secao {
  id: IdSecao;
  nome: string;
  icone: string;
  Tela: ComponentType<PropsTela>;
}

export const SECOES: readonly Secao[] = [
  { id: 'inicio', nome: 'Início', icone: '◧', Tela: TelaInicio },
  { id: 'lancamentos', nome: 'Lançamentos', icone: '⇅', Tela: TelaLancamentos },
  { id: 'recorrentes', nome: 'Contas fixas', icone: '↻', Tela: TelaRecorrentes },
  { id: 'contas', nome: 'Contas e carteira', icone: '▤', Tela: TelaContas },
  { id: 'cartoes', nome: 'Cartões de crédito', icone: '▭', Tela: TelaCartoes },
  { id: 'categorias', nome: 'Categorias', icone: '◉', Tela: TelaCategorias },
  { id: 'relatorios', nome: 'Relatórios', icone: '▥', Tela: TelaRelatorios },
  { id: 'config', nome: 'Configurações', icone: '⚙', Tela: TelaConfiguracoes },
  { id: 'ajuda', nome: 'Ajuda', icone: '?', Tela: TelaAjuda },
  { id: 'sobre', nome: 'Sobre', icone: 'ⓘ', Tela: TelaSobre },
];
