// Busca de dados de uma tela: roda o pedido, de novo quando `versao` (recarregar) ou as
// dependências mudam, e entrega dados, erro e carregamento. Só a resposta do pedido mais
// recente conta: uma resposta atrasada nunca cobre a de um pedido mais novo. Depois de uma
// falha os dados anteriores ficam na tela, com o erro ao lado, nunca engolido.
import { useContext, useLayoutEffect, useRef, useState } from 'preact/hooks';
import { invocar, type ArgsDe, type NomeComando, type ResultadoDe } from './ponte/comandos';
import { textoErro } from './ponte/erro';
import { ContextoSessao } from './sessao';

export interface Consulta<T> {
  dados: T | undefined;
  erro: string;
  carregando: boolean;
}

// Sem pedido (null) nada é buscado e o que já veio fica.
export function useCarga<T>(carregar: (() => Promise<T>) | null, deps: readonly unknown[]): Consulta<T> {
  const [estado, setEstado] = useState<Consulta<T>>({ dados: undefined, erro: '', carregando: carregar !== null });
  const ultimo = useRef(0);
  // O pedido sai logo depois do desenho, sem esperar a pintura do quadro.
  useLayoutEffect(() => {
    const pedido = ++ultimo.current;
    if (carregar === null) {
      setEstado((e) => (e.carregando ? { ...e, carregando: false } : e));
      return;
    }
    setEstado((e) => ({ ...e, carregando: true }));
    carregar().then(
      (dados) => {
        if (pedido === ultimo.current) setEstado({ dados, erro: '', carregando: false });
      },
      (e: unknown) => {
        if (pedido === ultimo.current) setEstado((a) => ({ ...a, erro: textoErro(e), carregando: false }));
      },
    );
  }, deps);
  return estado;
}

// O contador de `recarregar` da moldura (0 fora dela).
const useVersao = () => useContext(ContextoSessao)?.versao ?? 0;

// Um comando, buscado de novo a cada `recarregar` da moldura e quando os argumentos mudam.
// Sem argumentos (null) nada é buscado e os dados anteriores ficam.
export function useComando<N extends NomeComando>(nome: N, args: ArgsDe<N> | null): Consulta<ResultadoDe<N>> {
  return useCarga(args === null ? null : () => invocar(nome, args), [nome, JSON.stringify(args), useVersao()]);
}

// O mesmo, mas só com a resposta dos argumentos atuais: enquanto a dos novos não chega, nada (e
// não a resposta de antes, que seria de outra coisa). Um `recarregar` mantém o que se vê.
export function useComandoDe<N extends NomeComando>(nome: N, args: ArgsDe<N> | null): Consulta<ResultadoDe<N>> {
  const chave = JSON.stringify(args);
  const consulta = useCarga(
    args === null ? null : () => invocar(nome, args).then((dados) => ({ chave, dados })),
    [nome, chave, useVersao()],
  );
  const dados = consulta.dados?.chave === chave ? consulta.dados.dados : undefined;
  return { ...consulta, dados };
}
