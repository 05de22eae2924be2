// As seções da moldura principal, na ordem da barra lateral. Uma tela nova entra aqui, numa
// linha; a moldura desenha o botão e abre a tela, sempre do zero. Só o Início vem no primeiro
// pacote; o código das outras chega na primeira vez que são abertas.
import type { ComponentType } from 'preact';
import { preguicoso } from '../componentes/preguicoso';
import { Topo } from '../componentes/Topo';
import { TelaInicio } from './inicio/TelaInicio';
import type { IdSecao, PropsTela } from './navegacao';

export interface Secao {
  id: IdSecao;
  nome: string;
  icone: string;
  Tela: ComponentType<PropsTela>;
}

// Enquanto o código da tela não chega, a moldura dela: o título, já com o foco.
const Espera = ({ nome }: PropsTela) => <Topo titulo={nome} />;
// O import() fica escrito em cada linha para que o esbuild ache o módulo e faça dele um pedaço.
function tela<M extends Record<N, ComponentType<PropsTela>>, N extends string>(carregar: () => Promise<M>, nome: N) {
  return preguicoso(() => carregar().then((m) => m[nome]), Espera);
}

export const SECOES: readonly Secao[] = [
  { id: 'inicio', nome: 'Início', icone: '◧', Tela: TelaInicio },
  { id: 'lancamentos', nome: 'Lançamentos', icone: '⇅', Tela: tela(() => import('./lancamentos/TelaLancamentos'), 'TelaLancamentos') },
  { id: 'recorrentes', nome: 'Contas fixas', icone: '↻', Tela: tela(() => import('./recorrentes/TelaRecorrentes'), 'TelaRecorrentes') },
  { id: 'contas', nome: 'Contas e carteira', icone: '▤', Tela: tela(() => import('./contas/TelaContas'), 'TelaContas') },
  { id: 'cartoes', nome: 'Cartões de crédito', icone: '▭', Tela: tela(() => import('./cartoes/TelaCartoes'), 'TelaCartoes') },
  { id: 'categorias', nome: 'Categorias', icone: '◉', Tela: tela(() => import('./categorias/TelaCategorias'), 'TelaCategorias') },
  { id: 'relatorios', nome: 'Relatórios', icone: '▥', Tela: tela(() => import('./relatorios/TelaRelatorios'), 'TelaRelatorios') },
  { id: 'config', nome: 'Configurações', icone: '⚙', Tela: tela(() => import('./config/TelaConfiguracoes'), 'TelaConfiguracoes') },
  { id: 'ajuda', nome: 'Ajuda', icone: '?', Tela: tela(() => import('./ajuda/TelaAjuda'), 'TelaAjuda') },
  { id: 'sobre', nome: 'Sobre', icone: 'ⓘ', Tela: tela(() => import('./sobre/TelaSobre'), 'TelaSobre') },
];
