"""Peças comuns das medições pela ponte HTTP: a casa gerada, o executável real em modo
navegador numa pasta de dados descartável, as chamadas com a chave e a memória do processo."""
import argparse
import http.client
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
from pathlib import Path

RAIZ = Path(__file__).resolve().parent.parent
LINHA_DO_ENDERECO = re.compile(r"^Marvu Zazoriza: http://127\.0\.0\.1:(\d+)/#chave=([0-9a-f]{64})$")


def casa_gerada(build, lancamentos):
    """O arquivo da casa no cache das medições (o mesmo do marvu-bench), gerado na primeira vez."""
    cache = Path(os.environ.get("MARVU_BENCH_CACHE") or build / "bench-cache")
    arquivo = cache / f"casa-{lancamentos}-semente-1.db"
    if not arquivo.exists():
        cache.mkdir(parents=True, exist_ok=True)
        subprocess.run([str(build / "marvu-gerar"), "--saida", str(arquivo), "--lancamentos",
                        str(lancamentos), "--semente", "1", "--hoje", "2026-12-15"],
                       check=True, stdout=subprocess.DEVNULL)
    return arquivo


def mib(kib):
    return f"{kib / 1024:.1f} MiB"


def memoria_kib(pid):
    """VmRSS do processo em KiB (Linux)."""
    for linha in Path(f"/proc/{pid}/status").read_text().splitlines():
        if linha.startswith("VmRSS:"):
            return int(linha.split()[1])
    return 0


class Programa:
    """marvu-zazoriza --navegador --sem-abrir com uma cópia da casa em $XDG_DATA_HOME."""

    def __init__(self, build, casa):
        self.pasta = Path(tempfile.mkdtemp(prefix="marvu-ponte-"))
        dados = self.pasta / "com.marvutec.zeviduzo"
        dados.mkdir()
        shutil.copyfile(casa, dados / "zeviduzo.db")
        ambiente = dict(os.environ, XDG_DATA_HOME=str(self.pasta), HOME=str(self.pasta))
        self.processo = subprocess.Popen([str(build / "marvu-zazoriza"), "--navegador", "--sem-abrir"],
                                         env=ambiente, stdout=subprocess.PIPE, text=True)
        linha = self.processo.stdout.readline().strip()
        achado = LINHA_DO_ENDERECO.match(linha)
        if not achado:
            self.encerrar()
            raise RuntimeError(f"a ponte não escreveu o endereço (leu {linha!r})")
        self.porta = int(achado[1])
        self.chave = achado[2]
        self._conexao = None

    @property
    def pid(self):
        return self.processo.pid

    def memoria_kib(self):
        return memoria_kib(self.pid)

    def chamar(self, comando, argumentos=None, nova_conexao=False, prazo=30):
        """POST /ipc/<comando> com a chave; devolve (status, resposta). A conexão fica aberta
        entre chamadas, como a da página, e é refeita quando a ponte a fecha."""
        corpo = json.dumps(argumentos or {})
        cabecalhos = {"Authorization": f"Bearer {self.chave}", "Content-Type": "application/json"}
        for tentativa in range(2):
            if nova_conexao or self._conexao is None:
                if self._conexao:
                    self._conexao.close()
                self._conexao = http.client.HTTPConnection("127.0.0.1", self.porta, timeout=prazo)
                self._conexao.connect()
                # O http.client manda cabeçalho e corpo em duas escritas: com o Nagle ligado, a
                # segunda espera o ACK atrasado da ponte (40 ms) numa conexão reaproveitada.
                self._conexao.sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            try:
                self._conexao.request("POST", f"/ipc/{comando}", corpo, cabecalhos)
                resposta = self._conexao.getresponse()
                return resposta.status, json.loads(resposta.read())
            except (http.client.RemoteDisconnected, ConnectionError, http.client.BadStatusLine):
                # A ponte fecha conexões com mais de um minuto: uma nova, uma vez.
                self._conexao.close()
                self._conexao = None
                if tentativa:
                    raise

    def entrar(self, login="marina", senha="marvu-bench"):
        status, resposta = self.chamar("auth_entrar", {"login": login, "senha": senha, "manter": False})
        if status != 200:
            raise RuntimeError(f"auth_entrar respondeu {status}: {resposta}")
        return resposta

    def encerrar(self):
        """SIGTERM (a parada limpa do programa) e a pasta apagada."""
        if self._conexao:
            self._conexao.close()
        if self.processo.poll() is None:
            self.processo.terminate()
            try:
                self.processo.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.processo.kill()
                self.processo.wait()
        shutil.rmtree(self.pasta, ignore_errors=True)


def rodar(documentacao, opcoes_proprias, medir):
    """A linha de comando comum: as opções da medição mais --lancamentos e --build, o programa
    com uma cópia da casa e marina dentro, `medir(programa, opcoes)` e o programa encerrado.
    Uma medição não reprova nada: sai sempre com 0, mesmo quando não chega ao fim."""
    analisador = argparse.ArgumentParser(description=documentacao.split("\n\n")[0])
    opcoes_proprias(analisador)
    analisador.add_argument("--lancamentos", type=int, default=60000, help="tamanho da casa gerada")
    analisador.add_argument("--build", default="build", help="pasta de compilação, a partir da raiz")
    opcoes = analisador.parse_args()
    programa = None
    try:
        build = (RAIZ / opcoes.build).resolve()
        programa = Programa(build, casa_gerada(build, opcoes.lancamentos))
        programa.entrar()
        medir(programa, opcoes)
    except Exception as erro:
        print(f"a medição parou: {erro}", file=sys.stderr)
    finally:
        if programa:
            programa.encerrar()
    return 0
