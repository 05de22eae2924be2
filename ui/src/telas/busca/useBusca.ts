// A busca na história inteira: a primeira página sai um instante depois da última tecla, e cada
// página seguinte quando a lista chega perto do fim. Só conta a resposta do pedido mais novo:
// uma atrasada (de um texto já apagado) nunca cobre a de agora.
import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import { invocar } from '../../ponte/comandos';
import { textoErro } from '../../ponte/erro';
import type { Lancamento } from '../../ponte/tipos';
import { useSessao } from '../../sessao';
import { argumentosBusca, type FiltroBusca } from './filtro';

// Espera depois da tecla: quem digita depressa não manda um pedido por letra.
const ESPERA_MS = 60;
const PAGINA = 200;

export interface Busca {
  linhas: Lancamento[];
  encontrados: number;
  entradas: number;
  saidas: number;
  // Ainda sem a resposta do filtro atual.
  carregando: boolean;
  erro: string;
  temMais: boolean;
}

const INICIAL: Busca = { linhas: [], encontrados: 0, entradas: 0, saidas: 0, carregando: true, erro: '', temMais: false };

export function useBusca(filtro: FiltroBusca): Busca & { mais: () => void } {
  const { versao } = useSessao();
  const [busca, setBusca] = useState<Busca>(INICIAL);
  const pedido = useRef(0);
  const proximo = useRef<string | null>(null);
  const pedindoMais = useRef(false);
  const args = argumentosBusca(filtro);
  const chave = JSON.stringify(args);

  const pedir = useCallback(
    (apos: string | null, meu: number) => {
      invocar('lancamentos_buscar', { b: args, limite: PAGINA, apos }).then(
        (r) => {
          if (meu !== pedido.current) return;
          proximo.current = r.proximo;
          pedindoMais.current = false;
          setBusca((b) => ({
            linhas: apos === null ? r.linhas : [...b.linhas, ...r.linhas],
            encontrados: r.encontrados,
            entradas: r.soma_entradas,
            saidas: r.soma_saidas,
            carregando: false,
            erro: '',
            temMais: r.proximo !== null,
          }));
        },
        (e: unknown) => {
          if (meu !== pedido.current) return;
          pedindoMais.current = false;
          setBusca((b) => ({ ...b, carregando: false, erro: textoErro(e) }));
        },
      );
    },
    [chave],
  );

  useEffect(() => {
    const meu = ++pedido.current;
    pedindoMais.current = false;
    setBusca((b) => (b.carregando ? b : { ...b, carregando: true }));
    const espera = setTimeout(() => pedir(null, meu), ESPERA_MS);
    return () => clearTimeout(espera);
  }, [chave, versao]);

  const mais = useCallback(() => {
    if (proximo.current === null || pedindoMais.current) return;
    pedindoMais.current = true;
    pedir(proximo.current, pedido.current);
  }, [pedir]);

  return { ...busca, mais };
}
