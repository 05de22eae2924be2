import type { ComponentChildren } from 'preact';
import { Bloco } from '../../componentes/Bloco';
import { Topo } from '../../componentes/Topo';
import { FABRICANTE, VERSAO } from '../../fabricante';
import { plataforma } from '../../ponte/em_uso';
import type { PropsTela } from '../navegacao';
import { PainelAvisos } from './PainelAvisos';
import { linkEmail } from './regras';
import { useVerificacao } from './useSobre';

function Dado({ rotulo, children }: { rotulo: string; children: ComponentChildren }) {
  return (
    <div class="linha dado">
      <span class="suave">{rotulo}</span>
      <span class="espaco" />
      <span>{children}</span>
    </div>
  );
}

// O programa, o fabricante, a verificação de atualização e o cadastro para avisos. Só aqui a
// página sai do computador, e só quando a pessoa pede.
export function TelaSobre({ nome }: PropsTela) {
  const { verificando, mostrado, verificar } = useVerificacao();

  return (
    <>
      <Topo titulo={nome} />
      <div class="grade g2">
        <div class="painel">
          <div class="linha">
            <img class="logo-sobre" src="logo.png" alt="" width={54} height={54} />
            <div>
              <h2>Marvu Zazoriza</h2>
              <div class="suave">Versão {VERSAO} · Controle financeiro pessoal offline</div>
            </div>
          </div>
          <div class="dados-fabricante">
            <Dado rotulo="Empresa">
              <b>{FABRICANTE.empresa}</b>
            </Dado>
            <Dado rotulo="CNPJ">{FABRICANTE.cnpj}</Dado>
            <Dado rotulo="Site">
              <button type="button" class="btn link" onClick={() => void plataforma.abrirUrl(FABRICANTE.site)}>
                {FABRICANTE.site}
              </button>
            </Dado>
            <Dado rotulo="WhatsApp">{FABRICANTE.telefone}</Dado>
            <Dado rotulo="E-mail">{FABRICANTE.email}</Dado>
          </div>
        </div>
        <div>
          <div class="painel">
            <div class="painel-titulo">
              <h2>Atualizações</h2>
            </div>
            <p class="suave pequeno">A verificação consulta o site do fabricante e precisa de internet.</p>
            <button type="button" class="btn primario" disabled={verificando} onClick={verificar}>
              {verificando ? 'Verificando...' : 'Verificar atualização'}
            </button>
            {mostrado !== null && (
              <Bloco tipo={mostrado.tipo} classe="resultado-verificacao">
                {mostrado.texto}
              </Bloco>
            )}
          </div>
          <div class="painel">
            <div class="painel-titulo">
              <h2>Fale com a gente</h2>
            </div>
            <p>
              Tem uma <b>sugestão de melhoria</b>, encontrou algum <b>problema</b> ou precisa de <b>suporte</b>? Chame no
              WhatsApp ou mande um e-mail. Se possível, diga a versão do programa ({VERSAO}) e, em caso de problema, o que
              estava fazendo quando aconteceu.
            </p>
            <div class="linha botoes">
              <button type="button" class="btn primario" onClick={() => void plataforma.abrirUrl(FABRICANTE.whatsapp)}>
                WhatsApp {FABRICANTE.telefone}
              </button>
              <button type="button" class="btn" onClick={() => void plataforma.abrirUrl(linkEmail(FABRICANTE.email))}>
                E-mail {FABRICANTE.email}
              </button>
            </div>
          </div>
          <PainelAvisos />
        </div>
      </div>
    </>
  );
}
