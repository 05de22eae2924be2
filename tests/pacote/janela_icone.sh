#!/usr/bin/env bash
# A janela real sob Xvfb se apresenta como a entrada do menu: a classe (WM_CLASS) é o
# identificador do aplicativo e o ícone é o quadrado do tema, não o logo largo da página.
# Uso: janela_icone.sh EXECUTAVEL   (roda a si mesmo dentro do xvfb-run)
set -uo pipefail
id=com.marvutec.zeviduzo
if [ -z "${DENTRO_DO_XVFB:-}" ]; then
  exec env -u WAYLAND_DISPLAY DENTRO_DO_XVFB=1 xvfb-run -a -s "-screen 0 1400x900x24" bash "$0" "$@"
fi

dados=$(mktemp -d)
XDG_DATA_HOME="$dados" "$1" >"$dados/saida.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$dados"' EXIT

# A janela que tem ícone é a de cima; o GTK também cria uma janela-líder com a mesma classe.
janela=""
for _ in $(seq 1 120); do
  for w in $(xdotool search --classname "^$id\$" 2>/dev/null); do
    if xprop -id "$w" _NET_WM_ICON 2>/dev/null | grep -q "Icon ("; then
      janela=$w
      break 2
    fi
  done
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.5
done
if [ -z "$janela" ]; then
  cat "$dados/saida.log"
  xdotool search --classname "^$id\$" | while read -r w; do xprop -id "$w" WM_CLASS WM_NAME; done
  echo "FALHA: nenhuma janela de classe $id com ícone"
  exit 1
fi

falhas=0
classe=$(xprop -id "$janela" WM_CLASS)
[[ "$classe" == *"\"$id\","* ]] || { echo "FALHA: $classe"; falhas=1; }
tamanhos=$(xprop -id "$janela" _NET_WM_ICON | grep -o "Icon ([0-9]* x [0-9]*)" | sort -u)
echo "$classe"
echo "$tamanhos"
while read -r linha; do
  [[ "$linha" =~ \(([0-9]+)\ x\ ([0-9]+)\) ]] || continue
  [ "${BASH_REMATCH[1]}" = "${BASH_REMATCH[2]}" ] || { echo "FALHA: ícone não quadrado: $linha"; falhas=1; }
done <<<"$tamanhos"
exit "$falhas"
