#!/usr/bin/env node
// Lançamentos de um mês cheio no Chromium contra o executável real: do clique na seta do mês até
// a tabela nova pintada e até a última linha do mês pintada (rolando até ela assim que o mês
// chega), e a busca digitada tecla a tecla. Uso (depois de compilar):
//   node bench/lista_mes.mjs [--lancamentos 140000] [--vezes 10] [--build build]
import { execFileSync, spawn } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { parseArgs } from 'node:util';

const RAIZ = path.resolve(import.meta.dirname, '..');
const { chromium } = createRequire(path.join(RAIZ, 'ui/package.json'))('playwright-core');
const { values: opcoes } = parseArgs({
  options: {
    lancamentos: { type: 'string', default: '140000' },
    vezes: { type: 'string', default: '10' },
    build: { type: 'string', default: 'build' },
  },
});
const BUILD = path.resolve(RAIZ, opcoes.build);
const vezes = Number(opcoes.vezes);

// A casa fica em cache como as do marvu-bench; com 140 000 linhas, novembro de 2026 passa de mil.
const cache = process.env.MARVU_BENCH_CACHE ?? path.join(BUILD, 'bench-cache');
const casa = path.join(cache, `casa-${opcoes.lancamentos}-semente-1.db`);
if (!existsSync(casa)) {
  mkdirSync(cache, { recursive: true });
  execFileSync(path.join(BUILD, 'marvu-gerar'), ['--saida', casa, '--lancamentos', opcoes.lancamentos, '--semente', '1', '--hoje', '2026-12-15'], { stdio: 'inherit' });
}
const pasta = mkdtempSync(path.join(tmpdir(), 'marvu-lista-'));
mkdirSync(path.join(pasta, 'com.marvutec.zeviduzo'));
copyFileSync(casa, path.join(pasta, 'com.marvutec.zeviduzo', 'zeviduzo.db'));

const programa = spawn(path.join(BUILD, 'marvu-zazoriza'), ['--navegador', '--sem-abrir'], {
  env: { ...process.env, XDG_DATA_HOME: pasta, HOME: pasta },
  stdio: ['ignore', 'pipe', 'inherit'],
});
const url = await new Promise((resolve) =>
  createInterface({ input: programa.stdout }).on('line', (l) => {
    const achado = /^Marvu Zazoriza: (\S+)$/.exec(l);
    if (achado) resolve(achado[1]);
  }),
);
const navegador = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox', '--disable-gpu'] });
const mediana = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
try {
  const pagina = await navegador.newPage({ viewport: { width: 1400, height: 900 } });
  await pagina.clock.setFixedTime(new Date('2026-12-15T10:00:00'));
  await pagina.goto(url);
  await pagina.getByLabel('Usuário', { exact: true }).fill('marina');
  await pagina.getByLabel('Senha', { exact: true }).fill('marvu-bench');
  await pagina.keyboard.press('Enter');
  await pagina.locator('.rodape-lateral').waitFor();
  await pagina.getByRole('navigation').getByRole('button', { name: 'Lançamentos' }).click();
  await pagina.locator('.tabela.lancamentos tbody tr.linha-lanc').first().waitFor();

  // Um clique na seta e a espera, na própria página, da primeira linha do mês novo; o tempo fecha
  // no quadro pintado depois dela (um quadro de animação e uma tarefa depois). Assim que ela
  // aparece, a área de conteúdo rola até o fim, como faria uma pessoa: "última" é o quadro pintado
  // com a última linha do mês no documento e à vista. A última linha se reconhece pela posição
  // (aria-rowindex igual ao total de linhas do mês, dado pela própria tabela) e pela data do mês
  // novo: nada de esperar a página ficar quieta, que sob carga pode acontecer antes do fim.
  const mudarMes = (titulo, mes) =>
    pagina.evaluate(
      ([titulo, mes]) =>
        new Promise((resolve) => {
          const t0 = performance.now();
          const pintado = () => new Promise((r) => requestAnimationFrame(() => setTimeout(() => r(performance.now() - t0))));
          const conteudo = document.querySelector('.conteudo');
          const doMes = (tr) => tr?.querySelector('td')?.textContent?.endsWith(mes) ?? false;
          let primeira;
          let ultima;
          const ver = () => {
            const tabela = document.querySelector('.tabela.lancamentos');
            if (!tabela || !doMes(tabela.querySelector('tbody tr.linha-lanc'))) return;
            if (!primeira) {
              primeira = pintado();
              conteudo.scrollTop = conteudo.scrollHeight;
            }
            const total = Number(tabela.getAttribute('aria-rowcount')) - 2;
            const fim = tabela.querySelector(`tbody tr[aria-rowindex="${total + 1}"]`);
            if (ultima || !doMes(fim)) return;
            const caixa = conteudo.getBoundingClientRect();
            const linha = fim.getBoundingClientRect();
            if (linha.top < caixa.top || linha.bottom > caixa.bottom) return;
            obs.disconnect();
            conteudo.removeEventListener('scroll', ver);
            ultima = pintado();
            Promise.all([primeira, ultima]).then(([p, u]) => resolve({ primeira: p, ultima: u, linhas: total }));
          };
          const obs = new MutationObserver(ver);
          obs.observe(conteudo, { childList: true, subtree: true, characterData: true });
          conteudo.addEventListener('scroll', ver);
          document.querySelector(`.seletor-mes [title="${titulo}"]`).click();
        }),
      [titulo, mes],
    );
  // Cada troca começa com a lista no topo, onde fica a seta do mês.
  const trocar = async (titulo, mes) => {
    await pagina.evaluate(() => (document.querySelector('.conteudo').scrollTop = 0));
    return mudarMes(titulo, mes);
  };
  await trocar('Mês anterior', '/11/2026');
  const trocas = [];
  for (let i = 0; i < vezes; i++) {
    trocas.push(await trocar('Mês anterior', '/10/2026'));
    trocas.push(await trocar('Próximo mês', '/11/2026'));
  }
  const linhas = trocas.map((m) => m.linhas);
  const primeira = trocas.map((m) => m.primeira);
  const ultima = trocas.map((m) => m.ultima);
  console.log(`mês com ${Math.min(...linhas)} a ${Math.max(...linhas)} linhas, ${trocas.length} trocas de mês`);
  console.log(`  clique → tabela pintada (as linhas à vista): mediana ${mediana(primeira).toFixed(1)} ms, máximo ${Math.max(...primeira).toFixed(1)} ms`);
  console.log(`  clique → rolado até a última linha do mês, pintada: mediana ${mediana(ultima).toFixed(1)} ms, máximo ${Math.max(...ultima).toFixed(1)} ms (orçamento 100 ms)`);
  await pagina.evaluate(() => (document.querySelector('.conteudo').scrollTop = 0));

  // A busca: tarefas longas na página enquanto se digita e o tempo da última tecla à tabela final.
  await pagina.evaluate(() => {
    window.tarefas = [];
    new PerformanceObserver((l) => window.tarefas.push(...l.getEntries().map((e) => e.duration))).observe({ type: 'longtask' });
    window.ultimaMudanca = 0;
    new MutationObserver(() => (window.ultimaMudanca = performance.now())).observe(document.querySelector('.conteudo'), {
      childList: true,
      subtree: true,
      characterData: true,
    });
    document.addEventListener('keydown', () => (window.ultimaTecla = performance.now()), true);
  });
  const busca = pagina.getByLabel('Buscar descrição');
  await busca.click();
  await busca.pressSequentially('mercado', { delay: 60 });
  await pagina.waitForTimeout(1500);
  const r = await pagina.evaluate(() => ({
    valor: document.querySelector('input[type=search]').value,
    linhas: Number(document.querySelector('.tabela.lancamentos')?.getAttribute('aria-rowcount') ?? 2) - 2,
    ultima: window.ultimaMudanca - window.ultimaTecla,
    maiorTarefa: Math.max(0, ...window.tarefas),
    tarefas: window.tarefas.length,
  }));
  console.log(`busca "${r.valor}" digitada a 60 ms por tecla: ${r.linhas} linhas`);
  console.log(`  última tecla → tabela final ${r.ultima.toFixed(1)} ms; tarefas longas (> 50 ms): ${r.tarefas}, a maior ${r.maiorTarefa.toFixed(1)} ms (orçamento: nenhuma)`);
} finally {
  await navegador.close();
  programa.kill();
  rmSync(pasta, { recursive: true, force: true });
}
