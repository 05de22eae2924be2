// Cliente tipado da superfície de comandos: um método por comando nativo.
import { plataforma } from './plataforma';
import type * as T from './tipos';

type Sem = Record<string, never>;

// Nome do comando → argumentos e resultado. Estes nomes são conferidos com o registro nativo.
export interface Comandos {
  auth_tem_usuario: { args: Sem; res: boolean };
  auth_cadastrar: { args: { nome: string; login: string; senha: string }; res: string };
  auth_trocar_senha: { args: { atual: string; nova: string }; res: null };
  auth_recuperar: { args: { login: string; chave: string; nova: string }; res: null };
  auth_entrar: { args: { login: string; senha: string; manter: boolean }; res: T.Usuario };
  auth_entrar_token: { args: { token: string }; res: T.Usuario | null };
  auth_sair: { args: { token: string | null }; res: null };
  contas_listar: { args: { todas: boolean }; res: T.Conta[] };
  conta_salvar: { args: { c: T.ContaIn }; res: number };
  conta_excluir: { args: { id: number }; res: null };
  categorias_listar: { args: Sem; res: T.Categoria[] };
  categoria_salvar: { args: { c: T.CategoriaIn }; res: number };
  categoria_excluir: { args: { id: number }; res: null };
  lancamento_criar: { args: { l: T.LancamentoIn }; res: null };
  lancamentos_listar: { args: { f: T.Filtro }; res: T.Lancamento[] };
  lancamento_atualizar: { args: { id: number; l: T.LancamentoEdit }; res: null };
  lancamento_excluir: { args: { id: number; todas: boolean }; res: null };
  faturas_listar: { args: { cartao: number }; res: T.Fatura[] };
  fatura_itens: { args: { cartao: number; referencia: string }; res: T.Lancamento[] };
  fatura_pagar: { args: { p: T.PagamentoIn }; res: null };
  recorrencias_listar: { args: { referencia: string }; res: T.Recorrencia[] };
  recorrencia_salvar: { args: { r: T.RecorrenciaIn }; res: number };
  recorrencia_excluir: { args: { id: number }; res: null };
  rel_totais: { args: { inicio: string; fim: string }; res: T.Totais };
  rel_categorias: { args: { inicio: string; fim: string; tipo: T.TipoCategoria }; res: T.TotalCategoria[] };
  rel_fluxo_anual: { args: { ano: number }; res: T.FluxoMes[] };
  backup_exportar: { args: { caminho: string }; res: null };
  backup_importar: { args: { caminho: string }; res: null };
  backup_automatico: { args: Sem; res: string | null };
  backup_info: { args: Sem; res: T.BackupInfo };
  backup_definir_pasta: { args: { pasta: string | null }; res: null };
  salvar_texto: { args: { caminho: string; conteudo: string }; res: null };
}

export type NomeComando = keyof Comandos;

// Resolve com o resultado ou rejeita com o texto do lado nativo.
export function invocar<N extends NomeComando>(nome: N, args: Comandos[N]['args']): Promise<Comandos[N]['res']> {
  return plataforma.invocar(nome, args) as Promise<Comandos[N]['res']>;
}

const sem: Sem = {};

export const api = {
  temUsuario: () => invocar('auth_tem_usuario', sem),
  cadastrar: (nome: string, login: string, senha: string) => invocar('auth_cadastrar', { nome, login, senha }),
  entrar: (login: string, senha: string, manter: boolean) => invocar('auth_entrar', { login, senha, manter }),
  entrarToken: (token: string) => invocar('auth_entrar_token', { token }),
  sair: (token: string | null) => invocar('auth_sair', { token }),
  recuperar: (login: string, chave: string, nova: string) => invocar('auth_recuperar', { login, chave, nova }),
  trocarSenha: (atual: string, nova: string) => invocar('auth_trocar_senha', { atual, nova }),
  contas: (todas = false) => invocar('contas_listar', { todas }),
  contaSalvar: (c: T.ContaIn) => invocar('conta_salvar', { c }),
  contaExcluir: (id: number) => invocar('conta_excluir', { id }),
  categorias: () => invocar('categorias_listar', sem),
  categoriaSalvar: (c: T.CategoriaIn) => invocar('categoria_salvar', { c }),
  categoriaExcluir: (id: number) => invocar('categoria_excluir', { id }),
  lancamentos: (f: T.Filtro) => invocar('lancamentos_listar', { f }),
  lancamentoCriar: (l: T.LancamentoIn) => invocar('lancamento_criar', { l }),
  lancamentoAtualizar: (id: number, l: T.LancamentoEdit) => invocar('lancamento_atualizar', { id, l }),
  lancamentoExcluir: (id: number, todas: boolean) => invocar('lancamento_excluir', { id, todas }),
  faturas: (cartao: number) => invocar('faturas_listar', { cartao }),
  faturaItens: (cartao: number, referencia: string) => invocar('fatura_itens', { cartao, referencia }),
  faturaPagar: (p: T.PagamentoIn) => invocar('fatura_pagar', { p }),
  recorrencias: (referencia: string) => invocar('recorrencias_listar', { referencia }),
  recorrenciaSalvar: (r: T.RecorrenciaIn) => invocar('recorrencia_salvar', { r }),
  recorrenciaExcluir: (id: number) => invocar('recorrencia_excluir', { id }),
  relFluxo: (ano: number) => invocar('rel_fluxo_anual', { ano }),
  relCategorias: (inicio: string, fim: string, tipo: T.TipoCategoria) =>
    invocar('rel_categorias', { inicio, fim, tipo }),
  relTotais: (inicio: string, fim: string) => invocar('rel_totais', { inicio, fim }),
  backupExportar: (caminho: string) => invocar('backup_exportar', { caminho }),
  backupImportar: (caminho: string) => invocar('backup_importar', { caminho }),
  backupAutomatico: () => invocar('backup_automatico', sem),
  backupInfo: () => invocar('backup_info', sem),
  backupDefinirPasta: (pasta: string | null) => invocar('backup_definir_pasta', { pasta }),
  salvarTexto: (caminho: string, conteudo: string) => invocar('salvar_texto', { caminho, conteudo }),
};
