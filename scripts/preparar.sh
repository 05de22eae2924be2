#!/usr/bin/env bash
# Instala tudo o que a compilação e os testes precisam numa máquina Debian 12.
# Idempotente: quando tudo já está lá, só confere e sai.
set -euo pipefail
cd "$(dirname "$0")/.."

PACOTES=(
  build-essential cmake pkg-config git ca-certificates ccache
  libsqlite3-dev nlohmann-json3-dev libsodium-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev webkit2gtk-driver
  nodejs npm chromium xvfb xauth x11-utils xdotool faketime curl sqlite3 fonts-symbola python3
  dpkg-dev desktop-file-utils appstream lintian man-db
)

# Com --windows, também o que o lado Windows pede: o mingw-w64 (threads POSIX), o Wine que roda
# os testes, o NSIS do instalador e o que compila as bibliotecas a partir das fontes do Debian.
WINDOWS=0
if [ "${1:-}" = "--windows" ]; then
  WINDOWS=1
  PACOTES+=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    mingw-w64-x86-64-dev wine wine64 nsis autoconf automake libtool tcl googletest
  )
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# As fontes do Debian (apt-get source) vêm dos mesmos espelhos dos pacotes: um deb-src ao lado de
# cada deb, só quando a máquina não tem nenhum.
fontes_novas=0
if [ "$WINDOWS" = 1 ] && ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $SUDO tee /etc/apt/sources.list.d/marvu-zazoriza-fontes.sources >/dev/null
  else
    grep -hE '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $SUDO tee /etc/apt/sources.list.d/marvu-zazoriza-fontes.list >/dev/null
  fi
  fontes_novas=1
fi

faltando=()
for p in "${PACOTES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    faltando+=("$p")
  fi
done
# node e npm podem vir de fora do Debian (imagem da máquina); aceitamos os que existirem.
if command -v node >/dev/null && command -v npm >/dev/null; then
  filtrados=()
  for p in "${faltando[@]}"; do
    case "$p" in nodejs|npm) ;; *) filtrados+=("$p") ;; esac
  done
  faltando=("${filtrados[@]}")
fi

if [ "${#faltando[@]}" -gt 0 ] || [ "$fontes_novas" = 1 ]; then
  [ "$fontes_novas" = 0 ] || echo "Fontes do Debian (deb-src) acrescentadas ao apt."
  $SUDO apt-get update -qq
  if [ "${#faltando[@]}" -gt 0 ]; then
    echo "Instalando: ${faltando[*]}"
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${faltando[@]}"
  fi
fi

if [ -f ui/package-lock.json ]; then
  if [ ! -d ui/node_modules ] || [ ui/package-lock.json -nt ui/node_modules/.package-lock.json ]; then
    (cd ui && npm ci --no-audit --no-fund)
  fi
fi
