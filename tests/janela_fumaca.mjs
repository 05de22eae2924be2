// Fumaça da janela real: Xvfb, o executável controlado pelo WebKitWebDriver, a página
// servida da origem embutida e comandos pela ponte de verdade.
// Uso: node janela_fumaca.mjs <executável> <pasta de artefatos>
import assert from "node:assert/strict";
import {execFileSync, spawn, spawnSync} from "node:child_process";
import fs from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";

const [executavel, artefatos, versao] = process.argv.slice(2);
if (!executavel || !artefatos || !versao) {
    console.error("uso: node janela_fumaca.mjs <executável> <pasta de artefatos> <versão>");
    process.exit(2);
}
fs.mkdirSync(artefatos, {recursive: true});
const temporaria = fs.mkdtempSync(path.join(os.tmpdir(), "marvu-janela-"));
const dados = path.join(temporaria, "dados");
const documentos = path.join(temporaria, "documentos");
const TELA = {largura: 1920, altura: 1080};
const esperar = (ms) => new Promise((r) => setTimeout(r, ms));
const filhos = [];
const programas = [];

function passo(nome) {
    console.log(`ok - ${nome}`);
}

async function ate(descricao, fn, limite = 60000) {
    const fim = Date.now() + limite;
    for (;;) {
        const v = await fn();
        if (v) return v;
        if (Date.now() > fim) throw new Error(`tempo esgotado esperando ${descricao}`);
        await esperar(200);
    }
}

function semTela() {
    const env = {...process.env, XDG_DATA_HOME: path.join(temporaria, "sem-tela")};
    delete env.DISPLAY;
    delete env.WAYLAND_DISPLAY;
    const r = spawnSync(executavel, [], {env, encoding: "utf8", timeout: 30000});
    assert.notEqual(r.status, 0, "sem tela o programa não pode sair com sucesso");
    const linhas = r.stderr.trim().split("\n");
    assert.equal(linhas.length, 1, `uma linha só em stderr, veio: ${r.stderr}`);
    assert.match(linhas[0], /--navegador/);
    assert.ok(!fs.existsSync(path.join(env.XDG_DATA_HOME, "com.marvutec.zeviduzo")),
              "sem tela nada é criado na pasta de dados");
    passo("sem tela: uma linha em stderr apontando --navegador e saída não zero");
}

function iniciarXvfb() {
    const x = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", `${TELA.largura}x${TELA.altura}x24`,
                             "-nolisten", "tcp"],
                    {stdio: ["ignore", "ignore", "ignore", "pipe"]});
    filhos.push(x);
    return new Promise((resolve, reject) => {
        let lido = "";
        x.stdio[3].on("data", (d) => {
            lido += d;
            if (lido.includes("\n")) resolve(`:${lido.trim()}`);
        });
        x.on("exit", (c) => reject(new Error(`Xvfb saiu (${c})`)));
    });
}

function portaLivre() {
    return new Promise((resolve) => {
        const s = net.createServer().listen(0, "127.0.0.1", () => {
            const {port} = s.address();
            s.close(() => resolve(port));
        });
    });
}

// Um WebKitWebDriver por sessão: o programa herda dele o ambiente e a saída de erro.
async function abrirSessao(display, extraEnv) {
    const porta = await portaLivre();
    const env = {...process.env, DISPLAY: display, XDG_DATA_HOME: dados, GDK_BACKEND: "x11",
                 NO_AT_BRIDGE: "1", ...extraEnv};
    delete env.WAYLAND_DISPLAY;
    if (!extraEnv.MARVU_DIAGNOSTICO) delete env.MARVU_DIAGNOSTICO;
    const driver = spawn("WebKitWebDriver", [`--port=${porta}`], {env, stdio: ["ignore", "pipe", "pipe"]});
    filhos.push(driver);
    let saida = "";
    driver.stdout.on("data", (d) => (saida += d));
    driver.stderr.on("data", (d) => (saida += d));
    const base = `http://127.0.0.1:${porta}`;
    const wd = async (metodo, caminho, corpo) => {
        const r = await fetch(base + caminho, {method: metodo, headers: {"content-type": "application/json"},
                                               body: corpo ? JSON.stringify(corpo) : undefined});
        const j = await r.json();
        if (j.value && j.value.error) throw new Error(`WebDriver ${caminho}: ${j.value.error} ${j.value.message}`);
        return j.value;
    };
    await ate("o WebKitWebDriver", () => fetch(`${base}/status`).then(() => true, () => false), 20000);
    const s = await wd("POST", "/session", {capabilities: {alwaysMatch: {
        "webkitgtk:browserOptions": {binary: executavel, args: ["--automacao"]}}}});
    const sessao = `/session/${s.sessionId}`;
    return {
        saida: () => saida,
        // Roda `corpo` na página; `pronto(valor)` devolve o resultado.
        pagina: (corpo, ...args) => wd("POST", `${sessao}/execute/async`,
                                       {script: `const pronto = arguments[arguments.length - 1];\n${corpo}`, args}),
        captura: () => wd("GET", `${sessao}/screenshot`),
        async fechar() {
            await wd("DELETE", sessao);
            driver.kill();
        },
    };
}

const CHAMAR = "const chamar = (comando, args) => window.webkit.messageHandlers.marvu.postMessage({comando, args});";

async function esperarPagina(s) {
    await ate("a página desenhar em #root", () => s.pagina(
        "pronto(document.readyState === 'complete' && !!document.getElementById('root')?.firstElementChild)")
        .catch(() => false));
}

function janelasVisiveis() {
    const arvore = execFileSync("xwininfo", ["-root", "-children"]).toString();
    const ids = [...arvore.matchAll(/^\s+(0x[0-9a-f]+) /gm)].map((m) => m[1]);
    // Uma janela (um menu que fecha) pode sumir entre a lista e a pergunta: some da conta também.
    return ids.filter((id) => {
        try {
            return /Map State: IsViewable/.test(execFileSync("xwininfo", ["-id", id], {stdio: ["ignore", "pipe", "ignore"]}).toString());
        } catch {
            return false;
        }
    });
}

function geometria(id) {
    const info = execFileSync("xwininfo", ["-id", id]).toString();
    const num = (rotulo) => Number(info.match(new RegExp(`${rotulo}:\\s+(-?\\d+)`))[1]);
    return {largura: num("Width"), altura: num("Height"), x: num("Absolute upper-left X"),
            y: num("Absolute upper-left Y")};
}

function janelaPrincipal() {
    for (const id of janelasVisiveis()) {
        const props = execFileSync("xprop", ["-id", id]).toString();
        if (!/WM_WINDOW_ROLE\(STRING\) = "main"/.test(props)) continue;
        return {id, props, ...geometria(id), pid: Number(props.match(/_NET_WM_PID\(CARDINAL\) = (\d+)/)[1])};
    }
    return null;
}

// O banco foi fechado direito: o SQLite apaga o diário ao fechar a última conexão.
function semDiario() {
    const banco = path.join(dados, "com.marvutec.zeviduzo", "zeviduzo.db");
    assert.ok(fs.existsSync(banco), "o banco existe");
    for (const sufixo of ["-wal", "-shm"])
        assert.ok(!fs.existsSync(banco + sufixo), `sobrou ${path.basename(banco + sufixo)}`);
}

function vivo(pid) {
    try {
        process.kill(pid, 0);
        return true;
    } catch {
        return false;
    }
}

async function primeiraAbertura(display) {
    fs.mkdirSync(documentos);
    const s = await abrirSessao(display, {MARVU_DIAGNOSTICO: "1", XDG_DOCUMENTS_DIR: documentos});
    await esperarPagina(s);
    const origem = await s.pagina("pronto([location.href, document.title, document.characterSet])");
    assert.deepEqual(origem, ["marvu://app/index.html", "Marvu Zazoriza", "UTF-8"]);
    passo("a página vem da origem embutida marvu://app/");

    const j = await ate("a janela `main`", () => janelaPrincipal(), 20000);
    programas.push(j.pid);
    assert.match(j.props, /_NET_WM_NAME\(UTF8_STRING\) = "Marvu Zazoriza"/);
    assert.deepEqual([j.largura, j.altura], [1200, 780]);
    assert.deepEqual([j.x, j.y], [(TELA.largura - 1200) / 2, (TELA.altura - 780) / 2]);
    assert.match(j.props, /program specified minimum size: 980 by 640/);
    passo("janela main \"Marvu Zazoriza\" 1200×780, centralizada, mínimo 980×640");

    // A página desenha as respostas dela mesma; espera um quadro inteiro antes da foto.
    await esperar(1000);
    await s.pagina("requestAnimationFrame(() => requestAnimationFrame(() => pronto(true)))");
    fs.writeFileSync(path.join(artefatos, "janela.png"), Buffer.from(await s.captura(), "base64"));
    passo(`captura em ${path.join(artefatos, "janela.png")}`);

    const tem = await s.pagina(`${CHAMAR} chamar("auth_tem_usuario", {}).then(pronto)`);
    assert.equal(tem, '{"ok":true,"valor":false}');
    passo("auth_tem_usuario responde false pela ponte numa pasta de dados nova");

    const ordem = await s.pagina(`${CHAMAR}
        const chegadas = [];
        const pedidos = [["auth_tem_usuario", {}], ["plataforma:versao", {}], ["nao_existe", {}],
                         ["auth_tem_usuario", [1]], ["plataforma:mensagem", {texto: "x", tipo: "warning"}]];
        Promise.all(pedidos.map(([c, a], i) => chamar(c, a).then((r) => { chegadas.push(i); return JSON.parse(r); })))
            .then((respostas) => pronto({chegadas, respostas}));`);
    assert.deepEqual(ordem.chegadas, [0, 1, 2, 3, 4]);
    assert.deepEqual(ordem.respostas.slice(0, 3), [
        {ok: true, valor: false}, {ok: true, valor: versao}, {ok: false, erro: "command nao_existe not found"}]);
    assert.deepEqual(ordem.respostas[3], {ok: false, erro: "os argumentos precisam ser um objeto JSON"});
    assert.equal(ordem.respostas[4].ok, false);
    assert.match(ordem.respostas[4].erro, /invalid args for command `plataforma:mensagem`.*`tipo`/);
    passo("respostas na ordem de chegada; erros como texto");

    const violacao = await s.pagina(`
        document.addEventListener("securitypolicyviolation", (e) => pronto(e.violatedDirective));
        const img = document.createElement("img");
        img.src = "https://example.com/x.png";
        document.body.append(img);`);
    assert.match(violacao, /^img-src/);
    const depois = await s.pagina(`location.href = "https://example.com/"; setTimeout(() => pronto(location.href), 1000);`);
    assert.equal(depois, "marvu://app/index.html");
    passo("a política de conteúdo vale e a página não navega para fora da origem");

    await ate("o sinal da tela de entrada", () => /marvu-diagnostico: entrada_pintada \d+\.\d{3}\n/.test(s.saida()), 20000);
    passo("a página sinaliza sozinha a tela de entrada pintada");

    const diag = await s.pagina(`${CHAMAR} chamar("plataforma:diagnostico", {evento: "fumaca"}).then(pronto)`);
    assert.equal(diag, '{"ok":true,"valor":null}');
    await ate("a linha de diagnóstico", () => /marvu-diagnostico: fumaca \d+\.\d{3}\n/.test(s.saida()), 20000);
    passo("MARVU_DIAGNOSTICO=1: plataforma:diagnostico escreve a linha em stderr");

    await menuDeContexto(s, j);
    await dialogos(s);

    const marca = `fumaca-${Date.now()}`;
    await s.pagina("localStorage.setItem('marvu-fumaca', arguments[0]); pronto(true)", marca);
    await s.fechar();
    await ate("o programa terminar ao fechar a janela", () => !vivo(j.pid), 20000);
    fs.writeFileSync(path.join(artefatos, "janela.log"), s.saida());
    semDiario();
    passo("fechar a janela termina o programa e fecha o banco");
    return marca;
}

// Botão direito de verdade (xdotool): fora de campos nada aparece; num campo de texto, o menu.
async function menuDeContexto(s, j) {
    await s.pagina(`const t = document.createElement("textarea");
        t.id = "campo-fumaca";
        t.style.cssText = "position:fixed;left:600px;top:400px;width:200px;height:60px;z-index:99999";
        document.body.append(t);
        pronto(true);`);
    const antes = new Set(janelasVisiveis());
    const clicar = (x, y) => execFileSync("xdotool", ["mousemove", String(j.x + x), String(j.y + y), "click", "3"]);
    clicar(40, 740);
    await esperar(1500);
    assert.deepEqual(janelasVisiveis().filter((id) => !antes.has(id)), [], "menu fora de campo de texto");
    clicar(650, 420);
    await ate("o menu sobre o campo de texto",
              () => janelasVisiveis().some((id) => !antes.has(id)), 10000);
    execFileSync("xdotool", ["key", "Escape"]);
    await ate("o menu fechar", () => janelasVisiveis().every((id) => antes.has(id)), 10000);
    await s.pagina("document.getElementById('campo-fumaca').remove(); pronto(true)");
    passo("menu de contexto só sobre campos de texto");
}

// Espera uma janela nova, visível, com esse título (as caixas e os seletores do GTK), e põe o
// ponteiro sobre ela: sem gerenciador de janelas, o teclado vai para a janela sob o ponteiro.
async function novaJanela(antes, titulo) {
    const id = await ate(`a janela "${titulo}"`, () => janelasVisiveis().find((id) => !antes.has(id) &&
        execFileSync("xprop", ["-id", id, "_NET_WM_NAME"]).toString().includes(`"${titulo}"`)), 20000);
    const g = geometria(id);
    execFileSync("xdotool", ["mousemove", String(g.x + g.largura / 2), String(g.y + 10)]);
    await esperar(500);
}

// Caixas de mensagem e seletor de arquivo de verdade, respondidos pelo teclado (xdotool).
async function dialogos(s) {
    const antes = new Set(janelasVisiveis());
    const respostas = async (n) => (await ate(`${n} respostas`, () =>
        s.pagina("pronto(window.respostas.length >= arguments[0] && window.respostas)", n))).map(JSON.parse);
    await s.pagina(`${CHAMAR} window.respostas = [];
        const guardar = (r) => respostas.push(r);
        chamar("plataforma:mensagem", {titulo: "Confirmar", texto: "Excluir a conta?", tipo: "aviso",
                                       botoes: ["Sim", "Cancelar"]}).then(guardar);
        chamar("auth_tem_usuario", {}).then(guardar);
        pronto(true);`);
    await novaJanela(antes, "Confirmar");
    assert.deepEqual(await s.pagina("pronto(window.respostas)"), [], "o comando seguinte espera a caixa fechar");
    execFileSync("xdotool", ["key", "Escape"]);
    assert.deepEqual(await respostas(2), [{ok: true, valor: null}, {ok: true, valor: false}]);
    passo("caixa de mensagem fechada sem escolher responde null; o comando seguinte esperou por ela");

    await s.pagina(`${CHAMAR} window.respostas = [];
        chamar("plataforma:mensagem", {titulo: "Excluir parcelas", texto: "Excluir TODAS?", tipo: "aviso",
                                       botoes: ["Sim", "Cancelar"]}).then((r) => respostas.push(r));
        pronto(true);`);
    await novaJanela(antes, "Excluir parcelas");
    execFileSync("xdotool", ["key", "Return"]);
    assert.deepEqual(await respostas(1), [{ok: true, valor: 1}]);
    passo("Enter numa pergunta escolhe \"Cancelar\", a resposta segura");

    await s.pagina(`${CHAMAR} window.respostas = [];
        chamar("plataforma:mensagem", {titulo: "Sobre", texto: ${JSON.stringify(`Versão ${versao}`)}, tipo: "info"})
            .then((r) => respostas.push(r));
        pronto(true);`);
    await novaJanela(antes, "Sobre");
    execFileSync("xdotool", ["key", "Return"]);
    assert.deepEqual(await respostas(1), [{ok: true, valor: 0}]);
    passo("caixa de informação com o botão único responde o índice 0");

    await s.pagina(`${CHAMAR} window.respostas = [];
        chamar("plataforma:salvar", {titulo: "", nome_sugerido: "lancamentos.csv",
                                     filtros: [{nome: "Planilha CSV", extensoes: ["csv"]}]})
            .then((r) => respostas.push(r));
        pronto(true);`);
    await novaJanela(antes, "Salvar");
    execFileSync("xdotool", ["key", "Return"]);
    assert.deepEqual(await respostas(1), [{ok: true, valor: path.join(documentos, "lancamentos.csv")}]);
    passo("seletor de salvar propõe o nome na pasta de documentos e devolve o caminho");
}

// O caminho principal de uma pessoa na janela: entrar, registrar um gasto pelo diálogo e achá-lo
// em Lançamentos. Os campos são achados pelo rótulo e preenchidos como o teclado faria.
const PESSOA = `
    const porTexto = (seletor, texto) => [...document.querySelectorAll(seletor)].find((e) => e.textContent.trim() === texto);
    const preencher = (rotulo, valor) => {
        const controle = document.getElementById(porTexto("label", rotulo).htmlFor);
        Object.getOwnPropertyDescriptor(Object.getPrototypeOf(controle), "value").set.call(controle, valor);
        controle.dispatchEvent(new Event("input", {bubbles: true}));
    };`;

async function caminhoPrincipal(s) {
    const esperarNaPagina = (descricao, condicao) =>
        ate(descricao, () => s.pagina(`${PESSOA} pronto(Boolean(${condicao}))`).catch(() => false), 20000);
    await s.pagina(`${CHAMAR} chamar("auth_cadastrar", {nome: "Ana", login: "ana", senha: "segredo1"})
        .then(() => { location.reload(); pronto(true); })`);
    await esperarPagina(s);
    await esperarNaPagina("a tela de entrada", `porTexto("button", "Entrar")`);
    await s.pagina(`${PESSOA} preencher("Usuário", "ana"); preencher("Senha", "segredo1");
        document.querySelector("form").requestSubmit(); pronto(true);`);
    await esperarNaPagina("a moldura", `document.querySelector(".rodape-lateral")?.textContent.includes("Olá, Ana")`);
    await s.pagina(`${PESSOA} porTexto("button", "+ Saída").click(); pronto(true);`);
    await esperarNaPagina("o diálogo", `document.getElementById("form-lanc")`);
    await s.pagina(`${PESSOA} preencher("Valor (R$)", "12,34"); preencher("Descrição", "Padaria");
        document.getElementById("form-lanc").requestSubmit(); pronto(true);`);
    await esperarNaPagina("o diálogo fechar", `!document.getElementById("form-lanc")`);
    await s.pagina(`${PESSOA} porTexto(".nav button", "⇅Lançamentos").click(); pronto(true);`);
    await esperarNaPagina("a linha gravada", `[...document.querySelectorAll(".tabela tbody tr")].some((tr) =>
        tr.textContent.includes("Padaria") && tr.textContent.includes("-R$\u00a012,34"))`);
    await s.pagina("requestAnimationFrame(() => requestAnimationFrame(() => pronto(true)))");
    fs.writeFileSync(path.join(artefatos, "janela-lancamentos.png"), Buffer.from(await s.captura(), "base64"));
    passo("na janela: entrar, registrar um gasto e vê-lo em Lançamentos");
}

// O processo da página morre (como numa falta de memória): a janela diz por quê em stderr e
// carrega a página de novo, que volta a pintar a tela de entrada. A sessão do WebDriver morre
// junto com a página, então o sinal é o do diagnóstico.
async function queda(display) {
    const s = await abrirSessao(display, {MARVU_DIAGNOSTICO: "1"});
    await esperarPagina(s);
    const pid = (await ate("a janela `main`", () => janelaPrincipal(), 20000)).pid;
    programas.push(pid);
    const pintadas = () => (s.saida().match(/marvu-diagnostico: entrada_pintada/g) ?? []).length;
    await ate("a tela de entrada pintada", () => pintadas() === 1, 20000);
    // O processo da página é um descendente do programa.
    const todos = execFileSync("ps", ["-eo", "pid=,ppid=,comm="]).toString().trim().split("\n")
        .map((l) => l.trim().split(/\s+/));
    const descendentes = new Set([String(pid)]);
    for (let mudou = true; mudou;) {
        mudou = false;
        for (const [p, pai] of todos) if (descendentes.has(pai) && !descendentes.has(p)) descendentes.add(p), (mudou = true);
    }
    const web = todos.find(([p, , nome]) => descendentes.has(p) && /^WebKitWebProces/.test(nome ?? ""));
    assert.ok(web, `sem o processo da página entre os descendentes de ${pid}`);
    process.kill(Number(web[0]), "SIGKILL");
    await ate("o aviso da queda em stderr", () => /o processo da página falhou; recarregando a página/.test(s.saida()), 20000);
    await ate("a tela de entrada pintada de novo", () => pintadas() === 2, 30000);
    assert.ok(vivo(pid), "o programa continua de pé");
    passo("o processo da página morre: a janela recarrega a página e diz por quê em stderr");
    process.kill(pid, "SIGTERM");
    await ate("o programa terminar com o SIGTERM", () => !vivo(pid), 10000);
    semDiario();
    passo("SIGTERM fecha a janela e o banco");
}

async function reabertura(display, marca) {
    const s = await abrirSessao(display, {});
    await esperarPagina(s);
    programas.push((await ate("a janela `main`", () => janelaPrincipal(), 20000)).pid);
    const r = await s.pagina(`${CHAMAR}
        Promise.all([chamar("auth_tem_usuario", {}), chamar("plataforma:diagnostico", {evento: "x"})])
            .then(([tem, diag]) => pronto([localStorage.getItem("marvu-fumaca"), tem, diag]))`);
    assert.deepEqual(r, [marca, '{"ok":true,"valor":false}',
                         '{"ok":false,"erro":"command plataforma:diagnostico not found"}']);
    assert.ok(fs.existsSync(path.join(dados, "com.marvutec.zeviduzo", "webkit")),
              "o armazenamento da página fica sob a pasta de dados");
    passo("localStorage sobrevive ao reinício; sem MARVU_DIAGNOSTICO o serviço não existe");
    await caminhoPrincipal(s);
    await s.fechar();
}

try {
    semTela();
    const display = await iniciarXvfb();
    process.env.DISPLAY = display;  // xwininfo, xprop e xdotool olham a mesma tela
    const marca = await primeiraAbertura(display);
    await reabertura(display, marca);
    await queda(display);
} catch (e) {
    console.error(`FALHOU: ${e.stack || e}`);
    process.exitCode = 1;
} finally {
    for (const pid of programas.filter(vivo)) process.kill(pid);
    for (const f of filhos.reverse()) f.kill();
    fs.rmSync(temporaria, {recursive: true, force: true});
}
