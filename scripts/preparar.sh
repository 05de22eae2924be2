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

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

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

if [ "${#faltando[@]}" -gt 0 ]; then
  echo "Instalando: ${faltando[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${faltando[@]}"
fi

if [ -f ui/package-lock.json ]; then
  if [ ! -d ui/node_modules ] || [ ui/package-lock.json -nt ui/node_modules/.package-lock.json ]; then
    (cd ui && npm ci --no-audit --no-fund)
  fi
fi
