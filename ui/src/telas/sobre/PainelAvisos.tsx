import { Bloco } from '../../componentes/Bloco';
import { Campo } from '../../componentes/Campo';
import { LinhaErro } from '../../componentes/LinhaErro';
import { FABRICANTE } from '../../fabricante';
import { mostrarData } from '../../formato/datas';
import { useAvisos } from './useSobre';

// Cadastro para receber avisos de atualização; depois de enviado, a data do envio.
export function PainelAvisos() {
  const { enviado, mostrarForm, outroCadastro, c, mudar, erro, ocupado, enviar } = useAvisos();
  return (
    <div class="painel">
      <div class="painel-titulo">
        <h2>Receber avisos de atualização</h2>
      </div>
      {!mostrarForm && enviado !== null ? (
        <>
          <Bloco tipo="ok">
            ✓ Cadastro enviado em {mostrarData(enviado)}. Você será avisado quando houver uma nova versão.
          </Bloco>
          <button type="button" class="btn link" onClick={outroCadastro}>
            Enviar outro cadastro
          </button>
        </>
      ) : (
        <form onSubmit={enviar} noValidate>
          <p class="suave pequeno">Opcional. Deixe seu contato para saber quando sair uma versão nova.</p>
          <LinhaErro msg={erro} />
          <Campo rotulo="Nome">
            <input type="text" value={c.nome} onInput={(e) => mudar({ nome: e.currentTarget.value })} />
          </Campo>
          <div class="campos-linha">
            <Campo rotulo="E-mail">
              <input type="email" value={c.email} onInput={(e) => mudar({ email: e.currentTarget.value })} />
            </Campo>
            <Campo rotulo="Telefone / WhatsApp">
              <input
                type="tel"
                placeholder="(00) 0 0000-0000"
                value={c.telefone}
                onInput={(e) => mudar({ telefone: e.currentTarget.value })}
              />
            </Campo>
          </div>
          <label class="check pequeno">
            <input type="checkbox" checked={c.autorizo} onChange={(e) => mudar({ autorizo: e.currentTarget.checked })} />
            Autorizo a {FABRICANTE.empresa} a usar estes dados só para me avisar sobre atualizações do Marvu Zazoriza.
          </label>
          <button type="submit" class="btn primario" disabled={ocupado}>
            {ocupado ? 'Enviando...' : 'Enviar'}
          </button>
          <p class="suave pequeno">Precisa de internet. Seus dados financeiros nunca são enviados.</p>
        </form>
      )}
    </div>
  );
}
