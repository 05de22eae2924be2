#!/usr/bin/env python3
"""Corpo aninhado sem fim: o executável real em modo navegador, numa pasta de dados vazia,
recebe um pedido de 20 MB com dez milhões de colchetes abertos e fechados (JSON válido) e um de
mesmo tamanho, raso (um texto longo), e diz quanto cada resposta levou e o pico de memória do
processo (VmHWM) depois de cada um. É uma medição, não um teste: sai sempre com 0.

    python3 bench/aninhamento.py [--colchetes 10000000] [--build build]
"""
import argparse
import http.client
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from ponte import LINHA_DO_ENDERECO, RAIZ, mib


def pico_kib(pid):
    for linha in Path(f"/proc/{pid}/status").read_text().splitlines():
        if linha.startswith("VmHWM:"):
            return int(linha.split()[1])
    return 0


def postar(porta, chave, corpo):
    conexao = http.client.HTTPConnection("127.0.0.1", porta, timeout=120)
    inicio = time.monotonic()
    conexao.request("POST", "/ipc/auth_tem_usuario", corpo,
                    {"Authorization": f"Bearer {chave}", "Content-Type": "application/json"})
    resposta = conexao.getresponse()
    texto = resposta.read().decode()
    conexao.close()
    return resposta.status, texto, time.monotonic() - inicio


def main():
    analisador = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    analisador.add_argument("--colchetes", type=int, default=10_000_000)
    analisador.add_argument("--build", default="build", help="pasta de compilação, a partir da raiz")
    opcoes = analisador.parse_args()
    pasta = Path(tempfile.mkdtemp(prefix="marvu-aninhamento-"))
    ambiente = dict(os.environ, XDG_DATA_HOME=str(pasta), HOME=str(pasta))
    executavel = (RAIZ / opcoes.build / "marvu-zazoriza").resolve()
    processo = subprocess.Popen([str(executavel), "--navegador", "--sem-abrir"], env=ambiente,
                                stdout=subprocess.PIPE, text=True)
    try:
        achado = LINHA_DO_ENDERECO.match(processo.stdout.readline().strip())
        if not achado:
            print("a ponte não escreveu o endereço", file=sys.stderr)
            return 0
        porta, chave = int(achado[1]), achado[2]
        aninhado = '{"a":' + "[" * opcoes.colchetes + "]" * opcoes.colchetes + "}"
        # O aninhado primeiro: o pico depois dele é só dele.
        casos = [
            (f"{opcoes.colchetes} níveis", aninhado),
            ("raso (um texto longo)", '{"a":"' + "x" * (len(aninhado) - 8) + '"}'),
        ]
        print(f"pico de memória depois de partir: {mib(pico_kib(processo.pid))}")
        for nome, corpo in casos:
            status, texto, segundos = postar(porta, chave, corpo)
            print(f"{nome:<28} {len(corpo) / 1e6:5.1f} MB  {status} em {segundos * 1000:7.1f} ms  "
                  f"pico {mib(pico_kib(processo.pid))}  ({texto[:60]})")
    except Exception as erro:
        print(f"a medição parou: {erro}", file=sys.stderr)
    finally:
        processo.terminate()
        processo.wait(timeout=20)
        shutil.rmtree(pasta, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
