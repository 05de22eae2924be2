// Perguntas e avisos em caixa de mensagem da plataforma.
import { plataforma } from './em_uso';

// Sim só quando o botão apertado foi "Sim"; fechar a caixa de outro jeito é não. "Cancelar" vem
// por último porque a caixa nativa começa com o foco e o Enter no último botão.
export async function confirmar(mensagem: string, titulo = 'Confirmar'): Promise<boolean> {
  const botao = await plataforma.mensagem(mensagem, { title: titulo, kind: 'warning', buttons: ['Sim', 'Cancelar'] });
  return botao === 'Sim';
}

export async function informar(mensagem: string, titulo: string): Promise<void> {
  await plataforma.mensagem(mensagem, { title: titulo, kind: 'info', buttons: ['OK'] });
}
