#!/usr/bin/env python3
"""Maratona de leituras: o executável real em modo navegador, com a casa pesada, atende por
--minutos as leituras que as telas pedem, mês a mês pela história, enquanto a memória do
processo (VmRSS) é lida a cada --amostra segundos. Diz a memória depois do aquecimento e no
fim, o crescimento e as chamadas por segundo. Com --escritas, cada mês também ganha um gasto
no banco e uma compra parcelada no cartão, como quem usa o programa. É uma medição, não um
teste: sai sempre com 0.

    python3 bench/maratona.py [--minutos 30] [--aquecimento 2] [--amostra 5] [--escritas]
                              [--lancamentos 60000] [--build build]
"""
import statistics
import sys
import time

from ponte import mib, rodar


def meses(primeiro_ano, ultimo_ano):
    while True:
        for ano in range(primeiro_ano, ultimo_ano + 1):
            for mes in range(1, 13):
                yield ano, mes


def leituras_do_mes(ano, mes, cartoes):
    """As leituras que as telas fazem ao abrir um mês: início, lançamentos, cartões, contas
    fixas e relatórios."""
    inicio, fim, referencia = f"{ano}-{mes:02d}-01", f"{ano}-{mes:02d}-31", f"{ano}-{mes:02d}"
    periodo = {"inicio": inicio, "fim": fim}
    chamadas = [
        ("contas_listar", {"todas": True}),
        ("categorias_listar", {}),
        ("rel_totais", periodo),
        ("rel_categorias", {**periodo, "tipo": "saida"}),
        ("lancamentos_listar", {"f": periodo}),
        ("lancamentos_listar", {"f": {**periodo, "texto": "mercado"}}),
        ("recorrencias_listar", {"referencia": referencia}),
        ("compromissos_futuros", {}),
        ("rel_fluxo_anual", {"ano": ano}),
    ]
    for cartao in cartoes:
        chamadas.append(("faturas_listar", {"cartao": cartao}))
        chamadas.append(("fatura_itens", {"cartao": cartao, "referencia": referencia}))
    if cartoes:
        chamadas.append(("simular_compra", {"s": {"cartao_id": cartoes[0], "valor": 359990,
                                                  "parcelas": 10, "data": inicio}}))
    return chamadas


def escritas_do_mes(ano, mes, banco, cartoes):
    """Um gasto no banco e, havendo cartão, uma compra em três parcelas, no meio do mês."""
    data = f"{ano}-{mes:02d}-14"
    gasto = {"tipo": "saida", "conta_id": banco, "descricao": "maratona", "valor": 4590, "data": data}
    chamadas = [("lancamento_criar", {"l": gasto})]
    if cartoes:
        compra = {**gasto, "conta_id": cartoes[0], "valor": 29970, "parcelas": 3}
        chamadas.append(("lancamento_criar", {"l": compra}))
    return chamadas


def medir(programa, opcoes):
    _, contas = programa.chamar("contas_listar", {"todas": True})
    cartoes = [c["id"] for c in contas if c["tipo"] == "cartao"]
    banco = next(c["id"] for c in contas if c["tipo"] != "cartao")
    partida_kib = programa.memoria_kib()
    print(f"pid {programa.pid}, porta {programa.porta}; memória depois de entrar: {mib(partida_kib)}")

    inicio = time.monotonic()
    duracao = opcoes.minutos * 60
    aquecimento = min(opcoes.aquecimento * 60, duracao)
    proxima_amostra = 0
    proximo_relato = 60
    amostras = []  # (segundos, KiB)
    tempos = {}    # comando -> [ms]
    falhas = {}
    chamadas = 0
    aquecido_em = None
    for ano, mes in meses(2017, 2026):
        chamadas_do_mes = leituras_do_mes(ano, mes, cartoes)
        if opcoes.escritas:
            chamadas_do_mes += escritas_do_mes(ano, mes, banco, cartoes)
        for comando, argumentos in chamadas_do_mes:
            t0 = time.perf_counter()
            status, resposta = programa.chamar(comando, argumentos)
            tempos.setdefault(comando, []).append((time.perf_counter() - t0) * 1000)
            chamadas += 1
            if status != 200:
                falhas[comando] = (falhas.get(comando, (0, ""))[0] + 1, str(resposta)[:120])
        decorrido = time.monotonic() - inicio
        if decorrido >= proxima_amostra:
            amostras.append((decorrido, programa.memoria_kib()))
            proxima_amostra += opcoes.amostra
            if aquecido_em is None and decorrido >= aquecimento:
                aquecido_em = (len(amostras) - 1, chamadas)
            if decorrido >= proximo_relato:
                print(f"  {decorrido / 60:5.1f} min  {mib(amostras[-1][1])}  "
                      f"{chamadas / decorrido:.0f} chamadas/s", flush=True)
                proximo_relato += 60
        if decorrido >= duracao:
            break
    total = time.monotonic() - inicio
    amostras.append((total, programa.memoria_kib()))

    i_aquecido, chamadas_aquecido = aquecido_em or (len(amostras) - 1, chamadas)
    depois = amostras[i_aquecido][1]
    final = amostras[-1][1]
    maximo = max(kib for _, kib in amostras[i_aquecido:])
    print()
    print(f"Maratona de leituras{' e escritas' if opcoes.escritas else ''}: {total / 60:.1f} min, {chamadas} chamadas "
          f"({chamadas / total:.0f} por segundo), casa de {opcoes.lancamentos} lançamentos")
    print(f"memória depois de entrar      {mib(partida_kib)}")
    print(f"memória depois do aquecimento {mib(depois)}  ({amostras[i_aquecido][0]:.0f} s)")
    print(f"memória no fim                {mib(final)}  (máxima depois do aquecimento {mib(maximo)})")
    medido = total - amostras[i_aquecido][0]
    crescimento = final - depois
    por_hora = f", {mib(crescimento * 3600 / medido)} por hora" if medido > 0 else ""
    print(f"crescimento depois do aquecimento {crescimento / 1024:+.1f} MiB{por_hora}")
    if medido > 0:
        print(f"chamadas por segundo depois do aquecimento {(chamadas - chamadas_aquecido) / medido:.0f}")
    print("\ncomando                 chamadas  mediana ms  máximo ms")
    for comando, ms in sorted(tempos.items()):
        print(f"{comando:<24}{len(ms):>8}{statistics.median(ms):>12.2f}{max(ms):>11.1f}")
    for comando, (n, exemplo) in falhas.items():
        print(f"falhas em {comando}: {n} (por exemplo {exemplo})")


def opcoes(analisador):
    analisador.add_argument("--minutos", type=float, default=30)
    analisador.add_argument("--aquecimento", type=float, default=2, help="minutos antes da primeira memória contada")
    analisador.add_argument("--escritas", action="store_true", help="um gasto e uma compra parcelada a cada mês")
    analisador.add_argument("--amostra", type=float, default=5, help="segundos entre leituras da memória")


if __name__ == "__main__":
    sys.exit(rodar(__doc__, opcoes, medir))
