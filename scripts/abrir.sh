#!/usr/bin/env bash
# Instala o que falta, compila e abre o programa.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/preparar.sh
cmake -S . -B build
cmake --build build -j"$(nproc)"
exec ./build/marvu-zazoriza "$@"
