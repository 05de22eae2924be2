import type { ComponentChildren } from 'preact';
import { useAcao } from '../acao';
import { LinhaErro } from './LinhaErro';
import { Modal, RodapeFormulario } from './Modal';

// Estado do envio de um formulário: a linha de erro e o botão desativado enquanto o lado nativo
// trabalha. `acao` devolve false quando a pessoa desistiu no meio (nada foi salvo); uma recusa
// vai para a linha de erro e tudo o que foi digitado fica.
export function useEnvio(aoSalvar: () => void) {
  const { erro, setErro, ocupado, rodar } = useAcao();
  const enviar = (acao: () => Promise<boolean | void>) =>
    rodar(async () => {
      if ((await acao()) !== false) aoSalvar();
    });
  return { erro, setErro, ocupado, enviar };
}

interface Props {
  titulo: string;
  form: string;
  rotulo?: string;
  aoFechar: () => void;
  aoEnviar: () => void;
  erro: string;
  ocupado: boolean;
  // O que vem antes da linha de erro (abas, avisos).
  cabeca?: ComponentChildren;
  larga?: boolean;
  children: ComponentChildren;
}

// Diálogo com um formulário: Enter envia, Esc fecha, "Cancelar" e o envio no rodapé.
export function DialogoFormulario(props: Props) {
  const { titulo, form, rotulo = 'Salvar', aoFechar, aoEnviar, erro, ocupado, cabeca, larga, children } = props;
  return (
    <Modal
      titulo={titulo}
      aoFechar={aoFechar}
      larga={larga}
      rodape={<RodapeFormulario form={form} rotulo={rotulo} aoCancelar={aoFechar} desativado={ocupado} />}
    >
      <form
        id={form}
        onSubmit={(e) => {
          e.preventDefault();
          aoEnviar();
        }}
      >
        {cabeca}
        <LinhaErro msg={erro} />
        {children}
      </form>
    </Modal>
  );
}
