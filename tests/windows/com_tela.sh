#!/usr/bin/env bash
# Roda um teste do programa do Windows numa tela (a do Xvfb, quando não há outra): sem tela o Wine
# não cria janelas, nem a escondida que recebe o pedido de fechar. O servidor do Wine guarda a
# tela de quem o abriu: um novo antes do teste, e nenhum depois, que a tela some com ele.
# Uso: com_tela.sh <comando> [argumentos]. Precisa de WINEPREFIX.
set -euo pipefail
[ -n "${DISPLAY:-}" ] || exec xvfb-run -a bash "$0" "$@"
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
codigo=0
"$@" || codigo=$?
wineserver -k 2>/dev/null || true
exit "$codigo"
