#!/usr/bin/env python3
"""Enxurrada contra a ponte: o executável real em modo navegador, com a casa pesada e marina
dentro, recebe de outro processo --paradas conexões que não mandam nada, --gotejando clientes
que mandam um pedido por vez, um byte a cada --intervalo segundos, e --sem-fim conexões que
mandam cabeçalhos sem fim; quem a ponte fecha volta a conectar. Enquanto isso, uma chamada
normal da página (o mês de lançamentos, com a chave, numa conexão nova) é medida a cada
segundo, e a memória do processo (VmRSS) também. Metas: a chamada responde em até 2 s e a
memória cresce menos de 50 MiB. É uma medição, não um teste: sai sempre com 0.

    python3 bench/enxurrada.py [--segundos 30] [--paradas 1500] [--gotejando 200]
                               [--sem-fim 16] [--intervalo 0.2] [--build build]
"""
import asyncio
import multiprocessing
import resource
import statistics
import sys
import time

from ponte import mib, rodar

CHAMADA = ("lancamentos_listar", {"f": {"inicio": "2026-11-01", "fim": "2026-11-30"}})
META_MS = 2000
META_MIB = 50


async def sempre_conectado(porta, abertas, parar, usar, pausa):
    """Conecta, conta a conexão como aberta e entrega a `usar`; quando a ponte fecha (ou recusa),
    espera `pausa` segundos e conecta de novo, até o fim da enxurrada."""
    while not parar.is_set():
        try:
            leitor, escritor = await asyncio.wait_for(asyncio.open_connection("127.0.0.1", porta), 10)
        except (OSError, asyncio.TimeoutError):
            await asyncio.sleep(1)
            continue
        with abertas.get_lock():
            abertas.value += 1
        try:
            await usar(leitor, escritor)
        except (OSError, asyncio.TimeoutError, asyncio.IncompleteReadError, ValueError):
            pass
        with abertas.get_lock():
            abertas.value -= 1
        escritor.close()
        await asyncio.sleep(pausa)


def parada(parar):
    """Não manda nada: fica até a ponte fechar."""
    async def usar(leitor, _):
        while not parar.is_set() and not leitor.at_eof():
            try:
                await asyncio.wait_for(leitor.read(4096), 1)
            except asyncio.TimeoutError:
                pass
    return usar


def gotejando(porta, intervalo, parar):
    """Um pedido completo por vez na mesma conexão, um byte a cada `intervalo`; lê a resposta e
    manda o seguinte."""
    pedido = f"GET / HTTP/1.1\r\nHost: 127.0.0.1:{porta}\r\n\r\n".encode()

    async def usar(leitor, escritor):
        while not parar.is_set():
            for i in range(len(pedido)):
                if parar.is_set():
                    return
                escritor.write(pedido[i:i + 1])
                await escritor.drain()
                await asyncio.sleep(intervalo)
            cabecalho = await asyncio.wait_for(leitor.readuntil(b"\r\n\r\n"), 30)
            tamanho = 0
            for linha in cabecalho.split(b"\r\n"):
                if linha.lower().startswith(b"content-length:"):
                    tamanho = int(linha.split(b":")[1])
            await asyncio.wait_for(leitor.readexactly(tamanho), 30)
    return usar


def sem_fim(porta, recusas, parar):
    """Começa um pedido e manda linhas de cabeçalho de 1 KB até a ponte recusar (431) e fechar."""
    linha = b"X-A: " + b"a" * 1000 + b"\r\n"

    async def usar(leitor, escritor):
        resposta = asyncio.create_task(leitor.read(64))
        try:
            escritor.write(f"POST /ipc/auth_tem_usuario HTTP/1.1\r\nHost: 127.0.0.1:{porta}\r\n".encode())
            while not parar.is_set() and not resposta.done():
                escritor.write(linha)
                await asyncio.wait_for(escritor.drain(), 5)
                await asyncio.sleep(0)
            if (await asyncio.wait_for(resposta, 5)).startswith(b"HTTP/1.1 431"):
                with recusas.get_lock():
                    recusas.value += 1
        finally:
            resposta.cancel()
    return usar


def enxurrada(porta, opcoes, contadores, pronto, parar):
    """Processo à parte: a medição não disputa o laço de eventos (nem a trava do Python) com ele."""
    macio, duro = resource.getrlimit(resource.RLIMIT_NOFILE)
    precisa = opcoes.paradas + opcoes.gotejando + opcoes.sem_fim + 100
    if macio < precisa:
        resource.setrlimit(resource.RLIMIT_NOFILE, (min(precisa, duro), duro))
    paradas, gotejantes, sem_fim_abertas, recusas = contadores

    async def principal():
        def lancar(abertas, usar, pausa):
            return asyncio.create_task(sempre_conectado(porta, abertas, parar, usar, pausa))

        tarefas = [lancar(gotejantes, gotejando(porta, opcoes.intervalo, parar), 0)
                   for _ in range(opcoes.gotejando)]
        tarefas += [lancar(sem_fim_abertas, sem_fim(porta, recusas, parar), 0.2)
                    for _ in range(opcoes.sem_fim)]
        for _ in range(opcoes.paradas):
            tarefas.append(lancar(paradas, parada(parar), 0.5))
            await asyncio.sleep(0.001)
        pronto.set()
        while not parar.is_set():
            await asyncio.sleep(0.2)
        await asyncio.wait(tarefas, timeout=15)

    asyncio.run(principal())


def chamada_normal(programa):
    t0 = time.perf_counter()
    try:
        status, _ = programa.chamar(*CHAMADA, nova_conexao=True, prazo=10)
    except OSError as erro:
        return None, str(erro)
    return (time.perf_counter() - t0) * 1000, status


def medir(programa, opcoes):
    processo = None
    parar = multiprocessing.Event()
    try:
        antes = [ms for ms, _ in (chamada_normal(programa) for _ in range(5)) if ms is not None]
        time.sleep(1)
        memoria_antes = programa.memoria_kib()
        print(f"pid {programa.pid}, porta {programa.porta}; antes: {mib(memoria_antes)}, "
              f"chamada em {statistics.median(antes):.1f} ms (mediana de 5)")

        contadores = [multiprocessing.Value("i", 0) for _ in range(4)]
        pronto = multiprocessing.Event()
        processo = multiprocessing.Process(target=enxurrada,
                                           args=(programa.porta, opcoes, contadores, pronto, parar))
        processo.start()
        pronto.wait(120)
        time.sleep(5)  # as paradas enchem as vagas e os gotejantes começam os pedidos

        tempos, falhas, memorias = [], [], []
        fim = time.monotonic() + opcoes.segundos
        while time.monotonic() < fim:
            ms, status = chamada_normal(programa)
            if ms is None or status != 200:
                falhas.append(status)
            else:
                tempos.append(ms)
            memorias.append(programa.memoria_kib())
            paradas, gotejantes, abertas_sem_fim, recusas = (c.value for c in contadores)
            print(f"  chamada {'%.1f ms' % ms if ms is not None else 'sem resposta'} ({status}); "
                  f"{mib(memorias[-1])}; abertas: {paradas} paradas, {gotejantes} gotejando, "
                  f"{abertas_sem_fim} sem fim; {recusas} recusas 431", flush=True)
            time.sleep(max(0.0, 1 - (ms or 0) / 1000))

        parar.set()
        processo.join(30)
        time.sleep(2)
        memoria_depois = programa.memoria_kib()
        maxima = max(memorias, default=memoria_antes)
        crescimento = (maxima - memoria_antes) / 1024
        pior = max(tempos, default=float("inf")) if not falhas else float("inf")
        print()
        print(f"Enxurrada: {opcoes.paradas} paradas, {opcoes.gotejando} gotejando "
              f"(um byte a cada {opcoes.intervalo} s), {opcoes.sem_fim} com cabeçalho sem fim; "
              f"{opcoes.segundos} s")
        if tempos:
            print(f"chamada da página durante a enxurrada: mediana {statistics.median(tempos):.1f} ms, "
                  f"máxima {max(tempos):.1f} ms, {len(tempos)} respostas, {len(falhas)} sem resposta")
        print(f"memória: antes {mib(memoria_antes)}, máxima {mib(maxima)} ({crescimento:+.1f} MiB), "
              f"depois {mib(memoria_depois)}")
        print(f"meta da chamada (até {META_MS} ms): {'cumprida' if pior <= META_MS else 'não cumprida'}")
        print(f"meta da memória (menos de {META_MIB} MiB a mais): "
              f"{'cumprida' if crescimento < META_MIB else 'não cumprida'}")
    finally:
        parar.set()
        if processo and processo.is_alive():
            processo.join(20)
            if processo.is_alive():
                processo.kill()


def opcoes(analisador):
    analisador.add_argument("--segundos", type=int, default=30, help="duração da enxurrada medida")
    analisador.add_argument("--paradas", type=int, default=1500)
    analisador.add_argument("--gotejando", type=int, default=200)
    analisador.add_argument("--sem-fim", type=int, default=16)
    analisador.add_argument("--intervalo", type=float, default=0.2, help="segundos entre bytes dos gotejantes")


if __name__ == "__main__":
    sys.exit(rodar(__doc__, opcoes, medir))
