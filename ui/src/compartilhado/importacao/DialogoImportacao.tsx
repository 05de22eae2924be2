import { useEffect, useRef } from 'preact/hooks';
import { Bloco } from '../../componentes/Bloco';
import { LinhaErro } from '../../componentes/LinhaErro';
import { Modal, RodapeFormulario } from '../../componentes/Modal';
import type { ArquivoParaLer } from '../../ponte/plataforma';
import { useSessao } from '../../sessao';
import { EscolhasImportacao } from './EscolhasImportacao';
import { AvisosLeitura, ColunasPlanilha } from './LeituraPlanilha';
import { resumoPrevia, textoImportados } from './regras';
import { TabelaPrevia } from './TabelaPrevia';
import { useImportacao } from './useImportacao';

interface Props {
  arquivo: ArquivoParaLer;
  aoFechar: () => void;
  // O mês (AAAA-MM) da linha mais recente importada, para a tela mostrá-lo.
  aoImportar?: (mes: string) => void;
}

// Do arquivo escolhido aos lançamentos: lê, mostra a prévia com o que já está lançado e grava
// as linhas marcadas.
export function DialogoImportacao({ arquivo, aoFechar, aoImportar }: Props) {
  const { contas, categorias } = useSessao();
  const imp = useImportacao(arquivo, aoImportar);
  const { leitura, linhas, resultado, trabalho } = imp;
  const cartao = imp.conta?.tipo === 'cartao';
  const fechar = useRef<HTMLButtonElement>(null);
  useEffect(() => {
    if (resultado !== null) fechar.current?.focus();
  }, [resultado]);

  const rodape =
    resultado === null ? (
      <>
        {/* No rodapé, à vista mesmo com a prévia rolada até o fim. */}
        <p class="trabalhando" role="status">
          {trabalho !== '' && <span class="girando" aria-hidden="true" />}
          {trabalho}
        </p>
        <RodapeFormulario
          form="form-importar"
          rotulo="Importar"
          aoCancelar={aoFechar}
          desativado={trabalho !== '' || !linhas?.some((l) => l.marcada || (l.situacao === 'pagamento' && imp.pagoDe !== null))}
        />
      </>
    ) : (
      <button ref={fechar} type="button" class="btn primario" onClick={aoFechar}>
        Fechar
      </button>
    );

  return (
    <Modal titulo="Importar extrato" aoFechar={aoFechar} larga rodape={rodape}>
      <form
        id="form-importar"
        class="importacao"
        onSubmit={(e) => {
          e.preventDefault();
          void imp.importar();
        }}
      >
        <LinhaErro msg={imp.erro} />
        {resultado !== null ? (
          <Bloco tipo="ok">{textoImportados(resultado)}</Bloco>
        ) : (
          leitura && (
            <>
              <EscolhasImportacao imp={imp} contas={contas} />
              <ColunasPlanilha imp={imp} />
              <AvisosLeitura imp={imp} />
              {linhas && <p class="resumo-importacao">{resumoPrevia(linhas, cartao)}</p>}
              {linhas && linhas.length > 0 && (
                <TabelaPrevia linhas={linhas} cartao={cartao} categorias={categorias} mudar={imp.mudar} />
              )}
            </>
          )
        )}
      </form>
    </Modal>
  );
}
