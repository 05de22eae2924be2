#!/usr/bin/env bash
# Instala o que falta, compila e roda todos os testes: o lado Linux (C++, interface e ponta a
# ponta) e o lado Windows, compilado com o mingw-w64 e testado sob o Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/preparar.sh --windows
cmake -S . -B build
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j2

bash scripts/windows/compilar.sh build
# Um prefixo do Wine só dos testes, guardado para a próxima rodada (criá-lo leva meio minuto).
export WINEPREFIX="${XDG_CACHE_HOME:-$HOME/.cache}/marvu-zazoriza/wine"
export WINEDEBUG=-all
ctest --test-dir build-windows --output-on-failure
