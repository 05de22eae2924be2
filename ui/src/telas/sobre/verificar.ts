// Verificação de atualização no site do fabricante, só quando a pessoa pede. Cada passo que
// depende de alguém (o site, as perguntas, o backup) chega por parâmetro.
import { SITE, VERSAO } from '../../fabricante';
import { ehMaisNova } from '../../formato/versao';
import { textoNovidades } from './regras';

export interface Resultado {
  tipo: 'ok' | 'aviso' | 'erro';
  texto: string;
}

export interface Passos {
  confirmar: (texto: string, titulo: string) => Promise<boolean>;
  // Pergunta onde salvar e salva; false quando a pessoa desistiu.
  fazerBackup: () => Promise<boolean>;
  informar: (texto: string, titulo: string) => Promise<void>;
  abrirUrl: (url: string) => Promise<void>;
}

// Um site que não responde nesse tempo conta como fora do ar.
const ESPERA_MS = 8000;

const FORA_DO_AR = 'Não foi possível acessar o site. Verifique sua conexão com a internet.';

async function buscarDescritor(): Promise<{ versao?: unknown; novidades?: unknown } | Resultado> {
  let resposta: Response;
  try {
    resposta = await fetch(`${SITE}/download/zeviduzo/versao.json?t=${Date.now()}`, {
      cache: 'no-store',
      signal: AbortSignal.timeout(ESPERA_MS),
    });
  } catch {
    return { tipo: 'erro', texto: FORA_DO_AR };
  }
  if (!resposta.ok) return { tipo: 'erro', texto: `O site respondeu com erro (${resposta.status}). Tente mais tarde.` };
  try {
    const json: unknown = await resposta.json();
    if (json !== null && typeof json === 'object') return json;
  } catch {
    // cai na mensagem abaixo
  }
  return { tipo: 'erro', texto: 'O site respondeu algo que não é uma descrição de versão. Tente mais tarde.' };
}

export async function verificarAtualizacao(passos: Passos): Promise<Resultado> {
  const descritor = await buscarDescritor();
  if ('tipo' in descritor) return descritor;
  const nova = typeof descritor.versao === 'string' ? descritor.versao : '';
  if (!ehMaisNova(nova, VERSAO)) return { tipo: 'ok', texto: `Você já está com a versão mais recente (${VERSAO}).` };
  const atualizar = await passos.confirmar(
    `A versão ${nova} está disponível (você usa a ${VERSAO}).${textoNovidades(descritor.novidades)}\n\nDeseja atualizar agora?`,
    'Nova versão',
  );
  if (!atualizar) return { tipo: 'aviso', texto: `A versão ${nova} está disponível. Atualize quando quiser por esta tela.` };
  const backup = await passos.confirmar(
    'Antes de atualizar, recomendamos fazer um backup dos seus dados.\n\nFazer o backup agora?',
    'Backup antes de atualizar',
  );
  if (backup && (await passos.fazerBackup())) await passos.informar('Backup salvo com sucesso.', 'Backup');
  await passos.abrirUrl(`${SITE}/download/zeviduzo/`);
  return {
    tipo: 'ok',
    texto:
      'A página de download foi aberta no navegador. Baixe o instalador, feche o Marvu Zazoriza e instale por cima. ' +
      'Seus dados continuam onde estão.',
  };
}
