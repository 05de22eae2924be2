import { useState } from 'preact/hooks';
import { Topo } from '../../componentes/Topo';
import { mostrarData } from '../../formato/datas';
import { VERSAO } from '../../fabricante';
import type { PropsTela } from '../navegacao';
import { TOPICOS, VERSOES } from './conteudo';

// Como usar cada tela e as novidades de cada versão.
export function TelaAjuda({ nome }: PropsTela) {
  const [aba, setAba] = useState<'uso' | 'versoes'>('uso');
  return (
    <>
      <Topo titulo={nome} />
      <div class="abas abas-ajuda" role="group" aria-label="Ajuda">
        <button type="button" class={aba === 'uso' ? 'ativo' : ''} aria-pressed={aba === 'uso'} onClick={() => setAba('uso')}>
          Como usar
        </button>
        <button
          type="button"
          class={aba === 'versoes' ? 'ativo' : ''}
          aria-pressed={aba === 'versoes'}
          onClick={() => setAba('versoes')}
        >
          Novidades das versões
        </button>
      </div>
      {aba === 'uso' ? (
        <>
          <div class="painel">
            <div class="painel-titulo">
              <h2>Primeiros passos</h2>
            </div>
            <ol class="passos">
              <li>
                Em <b>Contas e carteira</b>, cadastre suas contas com o saldo de hoje.
              </li>
              <li>
                Em <b>Cartões de crédito</b>, cadastre os cartões com o dia de fechamento e o de vencimento.
              </li>
              <li>
                Em <b>Contas fixas</b>, cadastre o que se repete todo mês.
              </li>
              <li>
                No dia a dia, registre gastos e recebimentos em <b>Lançamentos</b> (ou pelos botões + Saída / + Entrada).
              </li>
              <li>
                Em <b>Configurações</b>, ative o backup automático.
              </li>
            </ol>
          </div>
          <div class="grade g2 topicos">
            {TOPICOS.map((t) => (
              <div key={t.titulo} class="painel">
                <h2>{t.titulo}</h2>
                <ul>
                  {t.itens.map((i) => (
                    <li key={i}>{i}</li>
                  ))}
                </ul>
              </div>
            ))}
          </div>
        </>
      ) : (
        VERSOES.map((v) => (
          <div key={v.versao} class="painel">
            <div class="painel-titulo">
              <h2>
                Versão {v.versao}
                {v.versao === VERSAO && ' (instalada)'}
              </h2>
              <span class="suave">{mostrarData(v.data)}</span>
            </div>
            <ul>
              {v.itens.map((i) => (
                <li key={i}>{i}</li>
              ))}
            </ul>
          </div>
        ))
      )}
    </>
  );
}
