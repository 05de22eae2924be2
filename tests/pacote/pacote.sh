#!/usr/bin/env bash
# O pacote Debian como quem instala o recebe: monta com o cpack, abre com dpkg-deb numa pasta
# temporária, confere os arquivos e passa pelos validadores do Debian (desktop-file-validate,
# appstreamcli e lintian; avisos aparecem na saída, só erros reprovam).
# Uso: pacote.sh PASTA_DA_COMPILACAO VERSAO
set -uo pipefail
build=$(realpath "$1")
versao=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

id=com.marvutec.zeviduzo
arq=$(dpkg --print-architecture)
deb="$build/marvu-zazoriza_${versao}_${arq}.deb"
raiz="$tmp/raiz"
falhas=0
falha() {
  echo "FALHA: $*"
  falhas=$((falhas + 1))
}

echo "== cpack -G DEB"
rm -f "$deb"
if ! (cd "$build" && cpack -G DEB --config CPackConfig.cmake) >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log"
  echo "FALHA: o cpack não montou o pacote"
  exit 1
fi
[ -f "$deb" ] || { echo "FALHA: sem $deb"; ls "$build"/*.deb 2>/dev/null; exit 1; }
dpkg-deb -x "$deb" "$raiz"

echo "== campos de controle"
# Campo, trecho esperado. As bibliotecas provam que as dependências vieram do executável.
while IFS='|' read -r campo esperado; do
  valor=$(dpkg-deb -f "$deb" "$campo")
  [[ "$valor" == *"$esperado"* ]] || falha "$campo = '$valor', sem '$esperado'"
done <<TABELA
Package|marvu-zazoriza
Version|$versao
Architecture|$arq
Depends|libc6
Depends|libgtk-3-0
Depends|libwebkit2gtk-4.1-0
Depends|libsqlite3-0
Depends|libsodium23
Recommends|fonts-symbola
TABELA

echo "== arquivos"
icone_em() { echo "usr/share/icons/hicolor/$1x$1/apps/$id.png"; }
while read -r tipo caminho; do
  f="$raiz/$caminho"
  case "$tipo" in
    executavel) [ -f "$f" ] && [ -x "$f" ] || falha "sem o executável $caminho" ;;
    arquivo) [ -s "$f" ] || falha "sem $caminho" ;;
  esac
done <<TABELA
executavel usr/bin/marvu-zazoriza
arquivo usr/share/applications/$id.desktop
arquivo usr/share/metainfo/$id.metainfo.xml
arquivo usr/share/man/man1/marvu-zazoriza.1.gz
arquivo usr/share/doc/marvu-zazoriza/copyright
arquivo usr/share/doc/marvu-zazoriza/changelog.gz
TABELA

# Um PNG de verdade em cada tamanho, com as medidas que a pasta diz.
for t in 16 22 24 32 48 64 128 256 512; do
  f="$raiz/$(icone_em "$t")"
  if [ ! -s "$f" ]; then
    falha "sem o ícone $t×$t"
    continue
  fi
  medidas=$(od -An -tu1 -j16 -N8 "$f" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
  assinatura=$(od -An -tx1 -N4 "$f" | tr -d ' ')
  [ "$assinatura" = 89504e47 ] || falha "ícone $t×$t não é PNG"
  [ "$medidas" = "${t}x${t}" ] || falha "ícone da pasta ${t}x${t} mede $medidas"
done

echo "== entrada do menu"
desktop="$raiz/usr/share/applications/$id.desktop"
desktop-file-validate "$desktop" || falha "desktop-file-validate reprovou a entrada"
chave() { awk -v k="$1" 'index($0, k "=") == 1 { print substr($0, length(k) + 2) }' "$desktop"; }
while IFS='|' read -r k esperado; do
  [ "$(chave "$k")" = "$esperado" ] || falha "$k = '$(chave "$k")', esperado '$esperado'"
done <<TABELA
Name[pt_BR]|Marvu Zazoriza
Exec|marvu-zazoriza
Icon|$id
Categories|Office;Finance;
StartupWMClass|$id
TABELA
for k in GenericName 'GenericName[pt_BR]' Comment 'Comment[pt_BR]' Keywords 'Keywords[pt_BR]'; do
  [ -n "$(chave "$k")" ] || falha "a entrada não tem $k"
done

echo "== metadados AppStream"
meta="$raiz/usr/share/metainfo/$id.metainfo.xml"
appstreamcli validate --no-net "$meta" || falha "appstreamcli validate reprovou os metadados"
appstreamcli validate-tree --no-net "$raiz" || falha "appstreamcli validate-tree reprovou a árvore"
# Trecho que o arquivo precisa ter.
while read -r trecho; do
  grep -qF -- "$trecho" "$meta" || falha "metadados sem $trecho"
done <<TABELA
<id>$id</id>
<launchable type="desktop-id">$id.desktop</launchable>
<release version="$versao"
<screenshot type="default">
<content_rating type="oars-1.1"
<summary>
<description>
TABELA

echo "== manual"
manual=$(MANWIDTH=80 man -l "$raiz/usr/share/man/man1/marvu-zazoriza.1.gz" 2>"$tmp/man.err")
[ -s "$tmp/man.err" ] && { cat "$tmp/man.err"; falha "o man reclamou do manual"; }
# Toda opção que o próprio programa anuncia no uso está no manual, e a pasta dos dados também.
uso=$("$raiz/usr/bin/marvu-zazoriza" --opcao-que-nao-existe 2>&1)
[ $? -eq 2 ] || falha "o executável do pacote não respondeu com o uso: $uso"
opcoes=$(grep -o -- '--[a-z-]*' <<<"$uso" | sort -u)
[ -n "$opcoes" ] || falha "o uso não anuncia opções: $uso"
for trecho in $opcoes "$versao" "$id/zeviduzo.db" ".local/share/$id"; do
  grep -qF -- "$trecho" <<<"$manual" || falha "manual sem $trecho"
done

echo "== lintian"
lintian --fail-on error --tag-display-limit 0 "$deb" ||
  falha "lintian encontrou erros"

if [ "$falhas" -ne 0 ]; then
  echo "$falhas falha(s) no pacote $deb"
  exit 1
fi
echo "pacote $deb conferido"
