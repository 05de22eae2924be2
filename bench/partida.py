#!/usr/bin/env python3
"""Partida e memória da janela real, contra uma janela GTK + WebKitGTK vazia (o piso).

Sob um Xvfb próprio, mede do exec até a primeira tela de entrada pintada (a página avisa
com MARVU_DIAGNOSTICO=1 e o programa escreve "marvu-diagnostico: entrada_pintada <ms>",
relógio monotônico) e a memória PSS somada do processo e dos processos do WebKit depois de
alguns segundos parado. Uma execução de aquecimento, depois a mediana de --vezes execuções.
"""
import argparse
import json
import os
import queue
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

RAIZ = Path(__file__).resolve().parent.parent


def agora_ms():
    return time.clock_gettime(time.CLOCK_MONOTONIC) * 1000.0


def iniciar_xvfb():
    leitura, escrita = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(escrita), "-screen", "0", "1400x900x24", "-nolisten", "tcp"],
        pass_fds=(escrita,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(escrita)
    pronto, _, _ = select.select([leitura], [], [], 10)
    if not pronto:
        xvfb.kill()
        sys.exit("Xvfb não respondeu")
    tela = os.read(leitura, 16).decode().strip()
    os.close(leitura)
    return xvfb, ":" + tela


def descendentes(pid):
    filhos = {}
    for entrada in os.listdir("/proc"):
        if not entrada.isdigit():
            continue
        try:
            stat = Path(f"/proc/{entrada}/stat").read_text()
        except OSError:
            continue
        pai = int(stat.rsplit(")", 1)[1].split()[1])
        filhos.setdefault(pai, []).append(int(entrada))
    todos, pendentes = [], [pid]
    while pendentes:
        p = pendentes.pop()
        todos.append(p)
        pendentes.extend(filhos.get(p, []))
    return todos


def pss_kib(pid):
    try:
        for linha in Path(f"/proc/{pid}/smaps_rollup").read_text().splitlines():
            if linha.startswith("Pss:"):
                return int(linha.split()[1])
    except OSError:
        pass
    return 0


def nome(pid):
    try:
        return Path(f"/proc/{pid}/comm").read_text().strip()
    except OSError:
        return "?"


def uma_execucao(comando, ambiente, eventos, parado, prazo):
    """Devolve ({evento: ms desde o exec}, PSS total em KiB, [(processo, KiB)])."""
    inicio = agora_ms()
    processo = subprocess.Popen(comando, env=ambiente, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, text=True)
    linhas = queue.Queue()
    leitor = threading.Thread(target=lambda: [linhas.put(l) for l in processo.stderr], daemon=True)
    leitor.start()
    vistos = {}
    try:
        limite = time.monotonic() + prazo
        while len(vistos) < len(eventos) and time.monotonic() < limite:
            try:
                linha = linhas.get(timeout=0.1)
            except queue.Empty:
                if processo.poll() is not None:
                    break
                continue
            partes = linha.split()
            if len(partes) == 3 and partes[0] == "marvu-diagnostico:" and partes[1] in eventos:
                vistos[partes[1]] = float(partes[2]) - inicio
        if len(vistos) < len(eventos):
            raise RuntimeError(f"{comando[0]}: sem {set(eventos) - set(vistos)} em {prazo} s")
        time.sleep(parado)
        arvore = [(nome(p), pss_kib(p)) for p in descendentes(processo.pid)]
        return vistos, sum(k for _, k in arvore), arvore
    finally:
        restantes = descendentes(processo.pid)
        processo.terminate()
        try:
            processo.wait(timeout=5)
        except subprocess.TimeoutExpired:
            processo.kill()
            processo.wait()
        # Os processos do WebKit saem com o pai; os que sobrarem saem pelo id.
        time.sleep(0.3)
        for pid in restantes[1:]:
            try:
                os.kill(pid, 15)
            except ProcessLookupError:
                pass


def aquecer(casos, prazo):
    """Uma execução de cada caso. Falso se uma não pintou: num Xvfb novo a primeira partida às
    vezes nunca pinta (a do piso também), e as seguintes no mesmo Xvfb também não."""
    try:
        for comando, ambiente, eventos in casos.values():
            uma_execucao(comando, ambiente, eventos, parado=0.5, prazo=min(prazo, 20.0))
        return True
    except RuntimeError as erro:
        print(f"  aquecimento falhou, outro Xvfb: {erro}", flush=True)
        return False


def medir(casos, vezes, parado, prazo):
    """casos: {rótulo: (comando, ambiente, eventos)}. As execuções se alternam entre os casos,
    para que a carga da máquina caia igual sobre todos; devolve {rótulo: (tempos, PSS, árvore)}."""
    tempos = {r: {e: [] for e in c[2]} for r, c in casos.items()}
    memorias = {r: [] for r in casos}
    arvores = {}
    for i in range(vezes):
        for rotulo, (comando, ambiente, eventos) in casos.items():
            vistos, total, arvores[rotulo] = uma_execucao(comando, ambiente, eventos, parado, prazo)
            for e, ms in vistos.items():
                tempos[rotulo][e].append(ms)
            memorias[rotulo].append(total)
            print(f"  {rotulo} #{i + 1}: "
                  + ", ".join(f"{e} {ms:.0f} ms" for e, ms in vistos.items())
                  + f", PSS {total / 1024:.1f} MiB", flush=True)
    return {r: ({e: statistics.median(v) for e, v in tempos[r].items()},
                statistics.median(memorias[r]), arvores[r]) for r in casos}


def main():
    opcoes = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    opcoes.add_argument("--vezes", type=int, default=5)
    opcoes.add_argument("--parado", type=float, default=3.0, help="segundos parado antes da memória")
    opcoes.add_argument("--lancamentos", type=int, default=60000, help="tamanho da casa aberta")
    opcoes.add_argument("--prazo", type=float, default=60.0, help="segundos para a tela aparecer")
    opcoes.add_argument("--ambiente", action="append", default=[], metavar="VAR=VALOR",
                        help="variável a mais para o programa e para o piso (ex.: para comparar "
                             "ajustes do WebKit)")
    opcoes.add_argument("--ambiente-programa", action="append", default=[], metavar="VAR=VALOR",
                        help="variável a mais só para o programa")
    opcoes.add_argument("--build", type=Path, default=RAIZ / "build",
                        help="pasta de compilação com os executáveis (padrão: build/)")
    args = opcoes.parse_args()
    args.build = args.build.resolve()

    programa, piso, gerar = (args.build / n for n in ("marvu-zazoriza", "marvu-janela-vazia", "marvu-gerar"))
    for executavel in (programa, piso, gerar):
        if not executavel.exists():
            sys.exit(f"falta {executavel}: compile com cmake --build {args.build} -j2")
    casa = args.build / "bench-cache" / f"casa-{args.lancamentos}-semente-1.db"
    if not casa.exists():
        casa.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run([str(gerar), "--saida", str(casa), "--lancamentos", str(args.lancamentos),
                        "--semente", "1"], check=True)

    pasta = Path(tempfile.mkdtemp(prefix="marvu-partida-"))
    xvfb = None
    try:
        dados = pasta / "dados" / "com.marvutec.zeviduzo"
        dados.mkdir(parents=True)
        shutil.copyfile(casa, dados / "zeviduzo.db")
        for _ in range(4):
            xvfb, tela = iniciar_xvfb()
            # Pastas do usuário dentro da pasta descartável: nada do usuário da máquina entra.
            ambiente = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": tela,
                        "HOME": str(pasta), "XDG_DATA_HOME": str(pasta / "dados"),
                        "XDG_CACHE_HOME": str(pasta / "cache"),
                        "XDG_CONFIG_HOME": str(pasta / "config"), "LANG": "C.UTF-8"}
            ambiente.update(a.split("=", 1) for a in args.ambiente)
            casos = {
                "programa": ([str(programa)],
                             dict(ambiente, MARVU_DIAGNOSTICO="1",
                                  **dict(a.split("=", 1) for a in args.ambiente_programa)),
                             ["entrada_pintada"]),
                "piso": ([str(piso)], ambiente, ["janela_pintada", "pagina_pintada"]),
            }
            if aquecer(casos, args.prazo):
                break
            xvfb.terminate()
            xvfb.wait()
            xvfb = None
        else:
            sys.exit("nenhum Xvfb pintou as duas janelas")
        print(f"Casa: {casa.name}; Xvfb {tela}; {args.vezes} execuções depois de uma de aquecimento"
              + "".join(f"; {a}" for a in args.ambiente)
              + "".join(f"; só no programa {a}" for a in args.ambiente_programa))
        medidas = medir(casos, args.vezes, args.parado, args.prazo)
        p_tempo, p_mem, p_arvore = medidas["programa"]
        v_tempo, v_mem, v_arvore = medidas["piso"]
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(pasta, ignore_errors=True)

    def processos(arvore):
        return ", ".join(f"{n} {k / 1024:.1f}" for n, k in arvore)

    print(f"\nResumo (mediana de {args.vezes}; memória = PSS somado, MiB, após {args.parado:g} s parado)")
    print(f"  programa: tela de entrada pintada em {p_tempo['entrada_pintada']:.0f} ms; "
          f"memória {p_mem / 1024:.1f} MiB ({processos(p_arvore)})")
    print(f"  piso:     janela pintada em {v_tempo['janela_pintada']:.0f} ms, página vazia pintada em "
          f"{v_tempo['pagina_pintada']:.0f} ms; memória {v_mem / 1024:.1f} MiB ({processos(v_arvore)})")
    extra = p_tempo["entrada_pintada"] - v_tempo["pagina_pintada"]
    print(f"  diferença: partida {extra:+.0f} ms ({extra / v_tempo['pagina_pintada']:+.0%}) sobre a "
          f"página vazia; memória {(p_mem - v_mem) / 1024:+.1f} MiB "
          f"(orçamento: até +5 % e até +20 MiB)")
    imprimir_pedacos(args.build / "ui" / "pedacos.json")


def imprimir_pedacos(arquivo):
    """O código da página como a construção o dividiu (ui/construir.mjs grava pedacos.json): o
    que a janela carrega antes de pintar a entrada e cada pedaço pedido depois."""
    try:
        pedacos = json.loads(arquivo.read_text())
    except (OSError, ValueError) as erro:
        print(f"  pedaços: {arquivo} ilegível ({erro})")
        return
    inicial = sum(p["bytes"] for p in pedacos if p["inicial"])
    total = sum(p["bytes"] for p in pedacos)
    print(f"  código: {inicial} bytes antes da entrada (teto 61440), {total} no todo (teto 163840), "
          f"{len(pedacos)} pedaços (teto 30720 cada um sob demanda)")
    for p in pedacos:
        print(f"    {'inicial' if p['inicial'] else 'sob demanda':<11} {p['bytes']:>6}  {p['nome']}")


if __name__ == "__main__":
    main()
