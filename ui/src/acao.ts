// Uma ação que a pessoa dispara (salvar, excluir, exportar, entrar): enquanto roda fica
// `ocupado`, e uma recusa vira o texto da linha de erro em vez de sumir numa promessa rejeitada.
import { useCallback, useState } from 'preact/hooks';
import { textoErro } from './ponte/erro';

export interface Acao {
  erro: string;
  setErro: (texto: string) => void;
  ocupado: boolean;
  // Limpa o erro e roda; resolve com o resultado, ou undefined quando a ação falhou.
  rodar: <T>(acao: () => Promise<T>) => Promise<T | undefined>;
}

export function useAcao(): Acao {
  const [erro, setErro] = useState('');
  const [ocupado, setOcupado] = useState(false);
  // Sempre a mesma função: pode ir para linhas memorizadas sem redesenhá-las.
  const rodar = useCallback(async <T>(acao: () => Promise<T>): Promise<T | undefined> => {
    setErro('');
    setOcupado(true);
    try {
      return await acao();
    } catch (falha) {
      setErro(textoErro(falha));
      return undefined;
    } finally {
      setOcupado(false);
    }
  }, []);
  return { erro, setErro, ocupado, rodar };
}
