// Os serviços de que a página precisa fora dela. Há duas implementações (janela nativa e
// navegador pela ponte HTTP); as telas só conhecem esta interface, e a que vale está em em_uso.ts.

export interface FiltroArquivo {
  name: string;
  extensions: string[];
}

export interface OpcoesAbrir {
  title?: string;
  directory?: boolean;
  multiple?: boolean;
  filters?: FiltroArquivo[];
}

export interface OpcoesSalvar {
  defaultPath?: string;
  filters?: FiltroArquivo[];
}

export interface OpcoesMensagem {
  title: string;
  kind: 'warning' | 'info';
  buttons: string[];
}

// Um arquivo escolhido para o lado nativo ler: pelo caminho (diálogo do sistema) ou, no
// navegador, que não dá o caminho, pelos bytes em base64.
export interface ArquivoParaLer {
  caminho: string;
  conteudo?: string;
}

export interface Plataforma {
  // Um comando nativo: resolve com o resultado JSON ou rejeita com o texto da recusa.
  invocar(comando: string, args: object): Promise<unknown>;
  // Caminho escolhido, ou null quando cancelado.
  abrirArquivo(opcoes: OpcoesAbrir): Promise<string | null>;
  salvarArquivo(opcoes: OpcoesSalvar): Promise<string | null>;
  // Arquivo para ler, ou null quando cancelado.
  escolherParaLer(opcoes: OpcoesAbrir): Promise<ArquivoParaLer | null>;
  // Rótulo do botão apertado, ou null quando a caixa foi fechada de outro jeito.
  mensagem(texto: string, opcoes: OpcoesMensagem): Promise<string | null>;
  abrirUrl(url: string): Promise<void>;
  versao(): Promise<string>;
  copiarTexto(texto: string): Promise<void>;
  imprimir(): void;
  // Avisa a janela (só com o diagnóstico ligado) que a tela já foi pintada; mede a partida.
  sinalizarPintura(evento: string): void;
}
