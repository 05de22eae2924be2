import type { ComponentChildren } from 'preact';
import { useState } from 'preact/hooks';
import { textoErro } from '../ponte/erro';
import { LinhaErro } from './LinhaErro';
import { Modal, RodapeFormulario } from './Modal';

// Estado do envio de um formulário: a linha de erro e o botão desativado enquanto o lado nativo
// trabalha. `acao` devolve false quando a pessoa desistiu no meio (nada foi salvo); uma recusa
// vai para a linha de erro e tudo o que foi digitado fica.
export function useEnvio(aoSalvar: () => void) {
  const [erro, setErro] = useState('');
  const [ocupado, setOcupado] = useState(false);
  async function enviar(acao: () => Promise<boolean | void>) {
    setErro('');
    setOcupado(true);
    try {
      if ((await acao()) === false) setOcupado(false);
      else aoSalvar();
    } catch (falha) {
      setErro(textoErro(falha));
      setOcupado(false);
    }
  }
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
