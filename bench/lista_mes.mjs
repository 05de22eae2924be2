#!/usr/bin/env node
// Lançamentos de um mês cheio no Chromium contra o executável real: do clique na seta do mês até
// a tabela nova pintada, e a busca digitada tecla a tecla. Uso (depois de compilar):
//   node bench/lista_mes.mjs [--lancamentos 140000] [--vezes 10]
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
  options: { lancamentos: { type: 'string', default: '140000' }, vezes: { type: 'string', default: '10' } },
});
const BUILD = path.join(RAIZ, 'build');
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
  await pagina.locator('.tabela tbody tr').first().waitFor();

  // Um clique na seta e a espera, na própria página, da primeira linha do mês novo; o tempo
  // fecha no quadro pintado depois dela (um quadro de animação e uma tarefa depois). As linhas
  // que não cabem na tela chegam em levas: "inteira" é o quadro pintado depois da última.
  const mudarMes = (titulo, mes) =>
    pagina.evaluate(
      ([titulo, mes]) =>
        new Promise((resolve) => {
          const t0 = performance.now();
          const pintado = () => new Promise((r) => requestAnimationFrame(() => setTimeout(() => r(performance.now() - t0))));
          let primeira;
          let ultimaLeva = 0;
          const obs = new MutationObserver(() => {
            const data = document.querySelector('.tabela tbody tr td')?.textContent ?? '';
            if (!data.endsWith(mes)) return;
            ultimaLeva = performance.now();
            primeira ??= pintado();
          });
          obs.observe(document.querySelector('.conteudo'), { childList: true, subtree: true, characterData: true });
          document.querySelector(`.seletor-mes [title="${titulo}"]`).click();
          // Sem leva nova por meio segundo, a tabela está inteira.
          const conferir = setInterval(async () => {
            if (!primeira || performance.now() - ultimaLeva < 500) return;
            clearInterval(conferir);
            obs.disconnect();
            resolve({
              primeira: await primeira,
              inteira: ultimaLeva - t0,
              linhas: document.querySelectorAll('.tabela tbody tr').length,
            });
          }, 50);
        }),
      [titulo, mes],
    );
  await mudarMes('Mês anterior', '/11/2026');
  const trocas = [];
  for (let i = 0; i < vezes; i++) {
    trocas.push(await mudarMes('Mês anterior', '/10/2026'));
    trocas.push(await mudarMes('Próximo mês', '/11/2026'));
  }
  const linhas = trocas.map((m) => m.linhas);
  const primeira = trocas.map((m) => m.primeira);
  const inteira = trocas.map((m) => m.inteira);
  console.log(`mês com ${Math.min(...linhas)} a ${Math.max(...linhas)} linhas, ${trocas.length} trocas de mês`);
  console.log(`  clique → tabela pintada (as linhas à vista): mediana ${mediana(primeira).toFixed(1)} ms, máximo ${Math.max(...primeira).toFixed(1)} ms`);
  console.log(`  clique → última leva de linhas no documento: mediana ${mediana(inteira).toFixed(1)} ms, máximo ${Math.max(...inteira).toFixed(1)} ms`);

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
    linhas: document.querySelectorAll('.tabela tbody tr').length,
    ultima: window.ultimaMudanca - window.ultimaTecla,
    maiorTarefa: Math.max(0, ...window.tarefas),
    tarefas: window.tarefas.length,
  }));
  console.log(`busca "${r.valor}" digitada a 60 ms por tecla: ${r.linhas} linhas`);
  console.log(`  última tecla → tabela final ${r.ultima.toFixed(1)} ms; tarefas longas (> 50 ms): ${r.tarefas}, a maior ${r.maiorTarefa.toFixed(1)} ms`);
} finally {
  await navegador.close();
  programa.kill();
  rmSync(pasta, { recursive: true, force: true });
}
