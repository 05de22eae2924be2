// Gera contrato.ts a partir da descrição que o registro nativo dá de si (`marvu-contrato`): os
// registros que atravessam a ponte, a tabela de comandos e a dos serviços de plataforma. A
// interface não escreve esses tipos à mão; um membro renomeado no lado nativo muda o tipo
// aqui, e o `tsc` aponta cada uso antigo.
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';

const CABECALHO = '// Gerado na compilação a partir do registro de comandos nativo (marvu-contrato); não editar.\n';

function expressao(tipo, valores) {
  switch (tipo.tipo) {
    case 'inteiro':
    case 'decimal':
      return 'number';
    case 'texto':
      return valores ? valores.map((v) => JSON.stringify(v)).join(' | ') : 'string';
    case 'logico':
      return 'boolean';
    case 'nulo':
      return 'null';
    case 'opcional':
      return `${expressao(tipo.de, valores)} | null`;
    case 'lista': {
      const de = expressao(tipo.de, valores);
      return /[|&]/.test(de) ? `(${de})[]` : `${de}[]`;
    }
    case 'registro':
      return tipo.nome;
    default:
      throw new Error(`tipo desconhecido no contrato: ${JSON.stringify(tipo)}`);
  }
}

// Registros alcançados a partir de um tipo, para saber quais são lidos e quais respondidos.
function alcancados(tipo, registros, achados = new Set()) {
  if (tipo.tipo === 'opcional' || tipo.tipo === 'lista') return alcancados(tipo.de, registros, achados);
  if (tipo.tipo === 'registro' && !achados.has(tipo.nome)) {
    achados.add(tipo.nome);
    for (const m of registros[tipo.nome]) alcancados(m.tipo, registros, achados);
  }
  return achados;
}

// Um membro de registro lido pode faltar quando é opcional; um respondido sai sempre,
// com null, a menos que o lado nativo o omita quando vazio.
function membro(m, lido) {
  const pode_faltar = m.omitido === true || (lido && m.tipo.tipo === 'opcional');
  const tipo = m.omitido === true && m.tipo.tipo === 'opcional' ? m.tipo.de : m.tipo;
  return `  ${m.nome}${pode_faltar ? '?' : ''}: ${expressao(tipo, m.valores)};`;
}

// Nome → { args; res }: o de um comando é um identificador, o de um serviço leva dois-pontos.
function tabela(nome, comentario, entradas) {
  const linhas = [`// ${comentario}\nexport interface ${nome} {`];
  for (const c of entradas) {
    const args = c.args.map((a) => `${a.chave}${a.tipo.tipo === 'opcional' ? '?' : ''}: ${expressao(a.tipo, a.valores)}`);
    const tipoArgs = args.length === 0 ? 'Record<string, never>' : `{ ${args.join('; ')} }`;
    const chave = /^[A-Za-z_$][\w$]*$/.test(c.nome) ? c.nome : `'${c.nome}'`;
    linhas.push(`  ${chave}: { args: ${tipoArgs}; res: ${expressao(c.resultado)} };`);
  }
  linhas.push('}\n');
  return linhas.join('\n');
}

export function gerarTipos(contrato) {
  const { comandos, servicos = [], registros } = contrato;
  const lidos = new Set();
  const respondidos = new Set();
  for (const c of [...comandos, ...servicos]) {
    for (const a of c.args) alcancados(a.tipo, registros, lidos);
    alcancados(c.resultado, registros, respondidos);
  }
  const partes = [CABECALHO];
  for (const nome of Object.keys(registros).sort()) {
    if (lidos.has(nome) && respondidos.has(nome))
      throw new Error(`o registro ${nome} é lido e respondido; dê um registro a cada sentido`);
    const linhas = registros[nome].map((m) => membro(m, lidos.has(nome)));
    partes.push(`export interface ${nome} {\n${linhas.join('\n')}\n}\n`);
  }
  partes.push(tabela('Comandos', 'Nome do comando → argumentos e resultado.', comandos));
  partes.push(tabela('Servicos', 'Serviço de plataforma (janela ou ponte) → argumentos e resultado.', servicos));
  return partes.join('\n');
}

// node ferramentas/contrato.mjs <contrato.json> <saida.ts>
if (import.meta.url === `file://${process.argv[1]}`) {
  const [entrada, saida] = process.argv.slice(2);
  const texto = gerarTipos(JSON.parse(await readFile(entrada, 'utf8')));
  // Sem mudança, o arquivo fica com a data antiga e a interface não é reconstruída.
  const anterior = await readFile(saida, 'utf8').catch(() => null);
  if (texto !== anterior) {
    await mkdir(path.dirname(saida), { recursive: true });
    await writeFile(saida, texto);
  }
}
