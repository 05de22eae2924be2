#!/usr/bin/env bash
# O programa do Windows sob o Wine, chamado como o do Linux pelos testes da interface: a pasta de
# dados que eles dão (XDG_DATA_HOME) vira MARVU_ZAZORIZA_DADOS, no mesmo lugar do Linux.
# Uso: MARVU_EXE_WINDOWS=<marvu-zazoriza.exe> marvu-wine.sh [opções do programa]
set -euo pipefail
if [ -n "${XDG_DATA_HOME:-}" ]; then
  export MARVU_ZAZORIZA_DADOS="Z:${XDG_DATA_HOME}/com.marvutec.zeviduzo"
fi
exec wine "$MARVU_EXE_WINDOWS" "$@"
