// Página de teste com os componentes compartilhados e os serviços de plataforma, montada pelos
// testes ponta a ponta na mesma origem do programa.
import { render } from 'preact';
import { useState } from 'preact/hooks';
import { Campo } from '../../src/componentes/Campo';
import { EntradaDinheiro } from '../../src/componentes/EntradaDinheiro';
import { Modal, RodapeFormulario } from '../../src/componentes/Modal';
import { SeletorCor } from '../../src/componentes/SeletorCor';
import { SeletorMes } from '../../src/componentes/SeletorMes';
import { centavosParaTexto } from '../../src/formato/dinheiro';
import { escreverCsv } from '../../src/formato/salvar_csv';
import { PALETA } from '../../src/formato/tabelas';
import { confirmar } from '../../src/ponte/caixas';
import { plataforma, usarPlataforma } from '../../src/ponte/em_uso';
import { textoErro } from '../../src/ponte/erro';
import { criarPlataformaJanela, naJanela } from '../../src/ponte/janela';
import { criarPlataformaNavegador } from '../../src/ponte/navegador';
import { instalarValidacao } from '../../src/validacao';

function Vitrine() {
  const [dinheiro, setDinheiro] = useState('');
  const [mes, setMes] = useState({ ano: 2026, mes: 1 });
  const [cor, setCor] = useState<string>(PALETA[0]);
  const [aberto, setAberto] = useState(false);
  const [fechamentos, setFechamentos] = useState(0);
  const [envios, setEnvios] = useState(0);
  const [resposta, setResposta] = useState('');

  const responder = (acao: () => Promise<boolean | string | null>) => () =>
    acao().then(
      (r) => setResposta(String(r)),
      (e) => setResposta(`erro: ${textoErro(e)}`),
    );
  const fechar = () => {
    setAberto(false);
    setFechamentos((n) => n + 1);
  };

  return (
    <div class="conteudo">
      <Campo rotulo="Valor">
        <EntradaDinheiro valor={dinheiro} mudar={setDinheiro} />
      </Campo>
      <SeletorMes valor={mes} mudar={setMes} />
      <Campo rotulo="Cor">
        <SeletorCor valor={cor} mudar={setCor} cores={PALETA} />
      </Campo>
      <p>
        cor <output id="cor">{cor}</output> fechamentos <output id="fechamentos">{fechamentos}</output> envios{' '}
        <output id="envios">{envios}</output> resposta <output id="resposta">{resposta}</output>
      </p>
      <button type="button" onClick={() => setAberto(true)}>
        Abrir diálogo
      </button>
      <button type="button" onClick={() => setResposta('')}>
        Limpar
      </button>
      <button type="button" onClick={responder(() => confirmar('Excluir a conta Nubank?'))}>
        Perguntar
      </button>
      <button
        type="button"
        onClick={responder(() =>
          escreverCsv('lancamentos-2026-03.csv', [
            ['Descrição', 'Valor'],
            ['Mercado; feira', centavosParaTexto(12345)],
            ['Pão "francês"', centavosParaTexto(-500)],
          ]),
        )}
      >
        Exportar
      </button>
      <button
        type="button"
        onClick={responder(() =>
          plataforma.abrirArquivo({
            title: 'Restaurar backup',
            multiple: false,
            filters: [{ name: 'Backup do Marvu', extensions: ['db'] }],
          }),
        )}
      >
        Abrir arquivo
      </button>
      <button
        type="button"
        onClick={responder(() => plataforma.abrirArquivo({ title: 'Pasta dos backups', directory: true }))}
      >
        Escolher pasta
      </button>
      {aberto && (
        <Modal
          titulo="Nova conta"
          aoFechar={fechar}
          rodape={<RodapeFormulario form="form-teste" rotulo="Salvar" aoCancelar={fechar} />}
        >
          <form
            id="form-teste"
            onSubmit={(e) => {
              e.preventDefault();
              setEnvios((n) => n + 1);
            }}
          >
            <Campo rotulo="Nome">
              <input type="text" required />
            </Campo>
            <Campo rotulo="Dia">
              <input type="number" min={1} max={31} />
            </Campo>
          </form>
        </Modal>
      )}
    </div>
  );
}

// A mesma escolha da partida da página (src/main.tsx).
usarPlataforma(naJanela() ? criarPlataformaJanela() : criarPlataformaNavegador());
instalarValidacao();
render(<Vitrine />, document.getElementById('root')!);
