#!/usr/bin/env bash
# O instalador do Windows sob o Wine, como uma pessoa o usa: instala sem perguntas e sem
# administrador, abre o programa instalado (com os dados na pasta de sempre, %APPDATA%), instala
# por cima (atualização) sem perder nada e desinstala deixando os dados.
# Uso: com_tela.sh instalador.sh <pasta build-windows> <versão>, com WINEPREFIX.
set -euo pipefail
build=$(realpath "$1")
versao=$2
export WINEDEBUG=-all
falhar() { echo "FALHOU: $*" >&2; exit 1; }

(cd "$build" && cpack -G NSIS >/dev/null)
instalador="$build/marvu-zazoriza-$versao-win64.exe"
[ -f "$instalador" ] || falhar "o cpack não gerou $instalador"

unix() { winepath -u "$(wine cmd /c echo "$1" | tr -d '\r')" 2>/dev/null; }
programas="$(unix '%LOCALAPPDATA%')/Programs/Marvu Zazoriza"
dados="$(unix '%APPDATA%')/com.marvutec.zeviduzo"
atalho="$(unix '%APPDATA%')/Microsoft/Windows/Start Menu/Programs/Marvu Zazoriza.lnk"
chave='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\com.marvutec.zeviduzo'
rm -rf "$programas" "$dados" "$atalho"
wine reg delete "$chave" /f >/dev/null 2>&1 || true

saida=$(mktemp)
trap 'rm -f "$saida"; pkill -f "Marvu Zazoriza/marvu-zazoriza.exe" || true' EXIT

# Abre o programa instalado no modo ponte e chama um comando; fecha como o Windows fecha (a
# mensagem de fechar, do taskkill sem /F) e confere que saiu em até 5 s com o banco fechado.
usar() {
  local comando=$1 corpo=$2 esperado=$3
  : >"$saida"
  wine "$programas/marvu-zazoriza.exe" --navegador --sem-abrir >"$saida" 2>&1 &
  local url=""
  for _ in $(seq 1 60); do
    url=$(grep -ao 'http://127.0.0.1:[0-9]*/#chave=[0-9a-f]*' "$saida" || true)
    [ -n "$url" ] && break
    sleep 0.5
  done
  [ -n "$url" ] || falhar "o programa instalado não abriu a ponte: $(cat "$saida")"
  local base=${url%%/#*} segredo=${url##*chave=}
  local resposta
  resposta=$(curl -s -X POST -H "Authorization: Bearer $segredo" -H 'Content-Type: application/json' \
    -d "$corpo" "$base/ipc/$comando")
  [[ "$resposta" == *"$esperado"* ]] || falhar "$comando respondeu $resposta"
  wine taskkill /IM marvu-zazoriza.exe >/dev/null 2>&1
  for _ in $(seq 1 50); do
    pgrep -f "Marvu Zazoriza/marvu-zazoriza.exe" >/dev/null || break
    sleep 0.1
  done
  ! pgrep -f "Marvu Zazoriza/marvu-zazoriza.exe" >/dev/null || falhar "o programa não fechou em 5 s"
  [ -f "$dados/zeviduzo.db" ] || falhar "sem $dados/zeviduzo.db"
  [ ! -e "$dados/zeviduzo.db-wal" ] || falhar "o banco não foi fechado (sobrou o -wal)"
}

conferir_instalado() {
  [ -f "$programas/marvu-zazoriza.exe" ] || falhar "o programa não foi instalado em $programas"
  [ -f "$programas/Desinstalar.exe" ] || falhar "sem o desinstalador"
  [ -f "$atalho" ] || falhar "sem o atalho no menu Iniciar"
  local registro
  registro=$(wine reg query "$chave" 2>/dev/null | tr -d '\r')
  grep -q "DisplayVersion    REG_SZ    $versao" <<<"$registro" || falhar "versão no registro: $registro"
  grep -q "Publisher    REG_SZ    Marvutec" <<<"$registro" || falhar "fabricante no registro: $registro"
  grep -q 'QuietUninstallString' <<<"$registro" || falhar "sem desinstalação silenciosa"
}

wine "$instalador" /S
conferir_instalado
# A resposta do cadastro é a chave de recuperação, em grupos de cinco.
usar auth_cadastrar '{"nome":"Ana Souza","login":"ana","senha":"segredo1"}' '-'

# Atualizar: o mesmo instalador por cima; a pessoa continua entrando com a senha dela.
wine "$instalador" /S
conferir_instalado
usar auth_entrar '{"login":"ana","senha":"segredo1","manter":false}' '"Ana Souza"'

# O desinstalador se copia para a pasta temporária e termina sozinho: espera-se o programa sumir.
wine "$programas/Desinstalar.exe" /S
for _ in $(seq 1 100); do
  [ -e "$programas" ] || break
  sleep 0.2
done
[ ! -e "$programas" ] || falhar "a pasta do programa ficou: $(ls "$programas")"
[ ! -e "$atalho" ] || falhar "o atalho ficou no menu Iniciar"
! wine reg query "$chave" >/dev/null 2>&1 || falhar "a entrada de Aplicativos instalados ficou"
[ -f "$dados/zeviduzo.db" ] || falhar "a desinstalação levou os dados da pessoa"
echo "instalador: ok"
