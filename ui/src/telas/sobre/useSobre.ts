// Estado e passos da tela Sobre: a verificação de atualização e o cadastro para avisos, os únicos
// pontos em que a página sai do computador, e só quando a pessoa pede.
import { useState } from 'preact/hooks';
import { useAcao } from '../../acao';
import { gravarChave, lerChave } from '../../armazenamento';
import { FILTRO_BACKUP, nomeBackup } from '../../compartilhado/backup';
import { FABRICANTE } from '../../fabricante';
import { hoje } from '../../formato/datas';
import { confirmar, informar } from '../../ponte/caixas';
import { invocar } from '../../ponte/comandos';
import { plataforma } from '../../ponte/em_uso';
import { useSessao } from '../../sessao';
import { corpoCadastro, problemaCadastro } from './regras';
import { verificarAtualizacao, type Resultado } from './verificar';

async function fazerBackup(): Promise<boolean> {
  const caminho = await plataforma.salvarArquivo({ defaultPath: nomeBackup(), filters: FILTRO_BACKUP });
  if (caminho === null) return false;
  await invocar('backup_exportar', { caminho });
  return true;
}

export function useVerificacao() {
  const { erro, ocupado, rodar } = useAcao();
  const [resultado, setResultado] = useState<Resultado | null>(null);
  const verificar = () => {
    setResultado(null);
    void rodar(async () =>
      setResultado(
        await verificarAtualizacao({ confirmar, fazerBackup, informar, abrirUrl: (url) => plataforma.abrirUrl(url) }),
      ),
    );
  };
  // Uma falha no meio (o backup, uma caixa) sai no mesmo bloco do resultado.
  const mostrado: Resultado | null = erro !== '' ? { tipo: 'erro', texto: erro } : resultado;
  return { verificando: ocupado, mostrado, verificar };
}

export function useAvisos() {
  const { usuario } = useSessao();
  const [enviado, setEnviado] = useState(() => lerChave('marvu-avisos-enviado'));
  const [mostrarForm, setMostrarForm] = useState(enviado === null);
  const [c, setC] = useState({ nome: usuario.nome, email: '', telefone: '', autorizo: false });
  const { erro, setErro, ocupado, rodar } = useAcao();
  const mudar = (parte: Partial<typeof c>) => setC((atual) => ({ ...atual, ...parte }));

  function enviar(e: Event) {
    e.preventDefault();
    const problema = problemaCadastro(c);
    if (problema !== null) return setErro(problema);
    void rodar(async () => {
      // Sem o site, a falha do navegador não diz nada à pessoa: o texto é este.
      await fetch(`${FABRICANTE.site}/`, {
        method: 'POST',
        headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
        body: corpoCadastro(c),
      }).catch(() => {
        throw 'Não foi possível enviar. Verifique sua conexão com a internet.';
      });
      const dia = hoje();
      gravarChave('marvu-avisos-enviado', dia);
      setEnviado(dia);
      setMostrarForm(false);
    });
  }

  return { enviado, mostrarForm, outroCadastro: () => setMostrarForm(true), c, mudar, erro, ocupado, enviar };
}
