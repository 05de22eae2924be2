// Um pedido à ponte HTTP do programa (modo --navegador). A ponte responde sempre JSON, e uma
// recusa é um texto JSON; o resto (programa fechado, resposta de outro servidor) vira um texto
// em português em vez do "Failed to fetch" do navegador.

export const SEM_CONEXAO =
  'Sem conexão com o Marvu Zazoriza. Verifique se o programa continua aberto e recarregue a página.';

export function respostaInesperada(status: number): string {
  return `O Marvu Zazoriza deu uma resposta inesperada (HTTP ${status}). Recarregue a página e tente de novo.`;
}

export async function postar(caminho: string, chave: string, corpo: object): Promise<unknown> {
  let resposta: Response;
  let texto: string;
  try {
    resposta = await fetch(caminho, {
      method: 'POST',
      headers: { Authorization: `Bearer ${chave}`, 'Content-Type': 'application/json' },
      body: JSON.stringify(corpo),
    });
    texto = await resposta.text();
  } catch {
    throw SEM_CONEXAO;
  }
  let valor: unknown;
  try {
    valor = JSON.parse(texto);
  } catch {
    throw respostaInesperada(resposta.status);
  }
  if (resposta.ok) return valor;
  if (typeof valor === 'string') throw valor;
  throw respostaInesperada(resposta.status);
}
