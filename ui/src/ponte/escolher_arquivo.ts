// O seletor de arquivos do próprio navegador: a página não vê o caminho, então manda os bytes
// do arquivo escolhido (em base64) para o lado nativo ler.
import type { ArquivoParaLer, OpcoesAbrir } from './plataforma';

const emBase64 = (arquivo: File) =>
  new Promise<string>((resolver, rejeitar) => {
    const leitor = new FileReader();
    leitor.onload = () => resolver(String(leitor.result).replace(/^[^,]*,/, ''));
    leitor.onerror = () => rejeitar(new Error('Não foi possível ler o arquivo escolhido.'));
    leitor.readAsDataURL(arquivo);
  });

export function escolherNoNavegador(o: OpcoesAbrir): Promise<ArquivoParaLer | null> {
  const campo = document.createElement('input');
  campo.type = 'file';
  campo.hidden = true;
  campo.accept = (o.filters ?? []).flatMap((f) => f.extensions.map((e) => `.${e}`)).join(',');
  document.body.appendChild(campo);
  return new Promise<ArquivoParaLer | null>((resolver, rejeitar) => {
    campo.addEventListener('cancel', () => resolver(null));
    campo.addEventListener('change', () => {
      const arquivo = campo.files?.[0];
      if (!arquivo) return resolver(null);
      emBase64(arquivo).then((conteudo) => resolver({ caminho: arquivo.name, conteudo }), rejeitar);
    });
    campo.click();
  }).finally(() => campo.remove());
}
