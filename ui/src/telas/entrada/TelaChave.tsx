import { LinhaErro } from '../../componentes/LinhaErro';
import { plataforma } from '../../ponte/em_uso';

interface Props {
  chave: string;
  anotada: boolean;
  setAnotada: (v: boolean) => void;
  erro: string;
  ocupado: boolean;
  enviar: (e: Event) => void;
}

function selecionarTudo(e: MouseEvent) {
  const faixa = document.createRange();
  faixa.selectNodeContents(e.currentTarget as Node);
  const selecao = window.getSelection();
  selecao?.removeAllRanges();
  selecao?.addRange(faixa);
}

// A chave de recuperação aparece só aqui, uma vez; a página não a guarda.
export function TelaChave({ chave, anotada, setAnotada, erro, ocupado, enviar }: Props) {
  return (
    <form class="caixa-entrada larga" onSubmit={enviar}>
      <h1>Guarde sua chave de recuperação</h1>
      <p class="sub">
        Se você esquecer a senha, esta chave é a <b>única forma</b> de recuperar o acesso, porque o programa
        funciona sem internet. Anote em papel ou tire uma foto e guarde em local seguro.
      </p>
      <LinhaErro msg={erro} />
      <div class="chave-rec" onClick={selecionarTudo}>
        {chave}
      </div>
      <div class="linha nao-imprimir">
        <button type="button" class="btn" onClick={() => void plataforma.copiarTexto(chave)}>
          Copiar
        </button>
        <button type="button" class="btn" onClick={() => plataforma.imprimir()}>
          Imprimir
        </button>
      </div>
      <label class="check nao-imprimir">
        <input type="checkbox" checked={anotada} onChange={(e) => setAnotada(e.currentTarget.checked)} />
        Anotei a chave de recuperação em local seguro
      </label>
      <button type="submit" class="btn primario largo nao-imprimir" disabled={!anotada || ocupado}>
        Começar a usar
      </button>
    </form>
  );
}
