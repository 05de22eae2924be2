// Os diálogos do sistema, pedidos como serviços do contrato: na janela do Linux pelo canal do
// WebKit; na do Windows (o Edge sobre a ponte) pela ponte.
import type { ArgsServico, NomeServico, RespostaServico } from './comandos';
import { caminhoUnico } from './comum';
import type { FiltroArquivo, Plataforma } from './plataforma';
import type { FiltroArquivo as FiltroServico } from './tipos';

export type PedirServico = <N extends NomeServico>(nome: N, args: ArgsServico<N>) => Promise<RespostaServico<N>>;

const filtros = (lista: FiltroArquivo[] | undefined): FiltroServico[] =>
  (lista ?? []).map((f) => ({ nome: f.name, extensoes: f.extensions }));

export function dialogosNativos(
  servico: PedirServico,
): Pick<Plataforma, 'abrirArquivo' | 'escolherParaLer' | 'salvarArquivo' | 'mensagem' | 'abrirUrl'> {
  const abrirArquivo: Plataforma['abrirArquivo'] = async (o) => {
    const r = await servico('plataforma:abrir', {
      titulo: o.title ?? '',
      filtros: filtros(o.filters),
      pasta: o.directory === true,
    });
    return caminhoUnico(r);
  };
  return {
    abrirArquivo,
    async escolherParaLer(o) {
      const caminho = await abrirArquivo(o);
      return caminho === null ? null : { caminho };
    },
    async salvarArquivo(o) {
      const r = await servico('plataforma:salvar', {
        titulo: '',
        nome_sugerido: o.defaultPath ?? '',
        filtros: filtros(o.filters),
      });
      return caminhoUnico(r);
    },
    async mensagem(texto, o) {
      const indice = await servico('plataforma:mensagem', {
        titulo: o.title,
        texto,
        tipo: o.kind === 'warning' ? 'aviso' : 'info',
        botoes: o.buttons,
      });
      return typeof indice === 'number' ? (o.buttons[indice] ?? null) : null;
    },
    async abrirUrl(url) {
      await servico('plataforma:abrir_url', { url });
    },
  };
}
