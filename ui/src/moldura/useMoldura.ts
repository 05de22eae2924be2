// Estado da moldura principal: a seção aberta (com a intenção de quem a abriu), o contexto de
// sessão que as telas leem, o pedido de lançamento novo e o aviso do backup automático.
import { useEffect, useMemo, useState } from 'preact/hooks';
import { useCarga } from '../consulta';
import { invocar } from '../ponte/comandos';
import { textoErro } from '../ponte/erro';
import type { ModeloLancamento, TipoLancamento, Usuario } from '../ponte/tipos';
import type { Sessao } from '../sessao';
import type { Lancamento } from '../ponte/tipos';
import { abertoDe } from '../telas/busca/filtro';
import type { Destino, IdSecao, Intencao } from '../telas/navegacao';
import { useBuscaNaMoldura } from './useBuscaNaMoldura';

export interface PedidoLancamento {
  tipo: TipoLancamento;
  modelo?: ModeloLancamento | undefined;
  conta?: number | undefined;
}

interface Aberta {
  secao: IdSecao;
  intencao?: Intencao | undefined;
  // Cada intenção conta: a seção aberta de novo por outra (outro achado da busca) começa do zero.
  vez: number;
}

// Contas e categorias chegam juntas e trocam juntas.
const carregarContexto = () => Promise.all([invocar('contas_listar', { todas: true }), invocar('categorias_listar', {})]);

export function useMoldura(usuario: Usuario) {
  const [aberta, setAberta] = useState<Aberta>({ secao: 'inicio', vez: 0 });
  const busca = useBuscaNaMoldura();
  const [versao, setVersao] = useState(0);
  const [pedido, setPedido] = useState<PedidoLancamento | null>(null);
  const [erroBackup, setErroBackup] = useState('');
  // Uma falha aqui é calada de propósito: as telas seguem com as listas que já tinham.
  const contexto = useCarga(carregarContexto, [versao]);
  const [contas, categorias] = contexto.dados ?? [[], []];

  useEffect(() => {
    invocar('backup_automatico', {}).catch((e: unknown) => setErroBackup(textoErro(e)));
  }, []);

  const sessao = useMemo<Sessao>(
    () => ({
      usuario,
      contas,
      categorias,
      versao,
      recarregar: () => setVersao((v) => v + 1),
      novoLancamento: (tipo, modelo, conta) => setPedido({ tipo: modelo?.tipo ?? tipo ?? 'saida', modelo, conta }),
    }),
    [usuario, contas, categorias, versao],
  );

  const irPara = (d: Destino) => {
    busca.sair();
    setAberta((a) =>
      typeof d === 'string' ? { secao: d, vez: a.vez } : { secao: d.secao, intencao: d, vez: a.vez + 1 },
    );
  };
  return {
    ...aberta,
    irPara,
    busca,
    abrirAchado: (l: Lancamento) => irPara(abertoDe(l)),
    sessao,
    pedido,
    fecharPedido: () => setPedido(null),
    erroBackup,
    // "Ajustar": as configurações, e o aviso some.
    ajustarBackup: () => {
      irPara('config');
      setErroBackup('');
    },
  };
}
