#!/usr/bin/env bash
# Compila o programa para Windows (64 bits) com o mingw-w64, na pasta build-windows, embutindo a
# página que o lado Linux construiu e testou; os testes da ponte do Linux rodam depois contra o
# .exe. Uso: compilar.sh <pasta de compilação do Linux>.
# As bibliotecas do Windows ficam no cache do usuário: a segunda rodada na mesma máquina não as
# compila de novo.
set -euo pipefail
cd "$(dirname "$0")/../.."
linux=$(realpath "$1")
cache="${XDG_CACHE_HOME:-$HOME/.cache}/marvu-zazoriza"
bash scripts/windows/bibliotecas.sh "$cache/bibliotecas-windows"
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DMARVU_BIBLIOTECAS_WINDOWS="$cache/bibliotecas-windows" -DMARVU_PAGINA_PRONTA="$linux/ui/dist" \
  -DMARVU_TESTES_PONTA="$linux/tests/testes_ponta"
cmake --build build-windows -j"$(nproc)"
