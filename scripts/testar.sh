#!/usr/bin/env bash
# Instala o que falta, compila e roda todos os testes (C++, interface e ponta a ponta).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/preparar.sh
cmake -S . -B build
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j2
