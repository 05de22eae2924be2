#!/usr/bin/env bash
# Compila para Windows, com o mingw-w64 do Debian, as bibliotecas que o programa usa, a partir
# dos pacotes-fonte do próprio Debian: SQLite e libsodium compiladas; JSON e HTTP só cabeçalhos.
# Uso: bibliotecas.sh <pasta>. Ao fim, <pasta>/include, <pasta>/lib e <pasta>/sqlite (o
# amálgama, compilado pelo CMake com as opções do Debian). Uma pasta já pronta para esta
# versão do script é mantida: a segunda rodada na mesma máquina não compila de novo.
set -euo pipefail
destino=$(realpath -m "$1")
carimbo="$destino/.pronto-$(sha256sum "$0" | cut -c1-16)"
[ -f "$carimbo" ] && exit 0
rm -rf "$destino"
mkdir -p "$destino/include" "$destino/lib" "$destino/sqlite"
fontes=$(mktemp -d)
trap 'rm -rf "$fontes"' EXIT
cd "$fontes"

# O apt baixa como usuário _apt, que não escreve numa pasta só do root.
chmod 0755 "$fontes"
apt-get source -qq sqlite3 libsodium nlohmann-json3 cpp-httplib >/dev/null 2>fontes.log ||
  { cat fontes.log >&2; exit 1; }

host=x86_64-w64-mingw32
jobs=$(nproc)

# SQLite: o amálgama sai das fontes com as ferramentas da máquina (tclsh e gcc) e é compilado
# pelo CMake. Não precisa esperar a libsodium.
(
  cd sqlite3-*/
  mkdir -p amalgama && cd amalgama
  ../configure -q >/dev/null
  make -s sqlite3.c >/dev/null
  cp sqlite3.c sqlite3.h sqlite3ext.h "$destino/sqlite/"
) > sqlite.log 2>&1 &
sqlite=$!

# libsodium estática, para não levar DLL ao lado do executável.
(
  cd libsodium-*/
  # As fontes vêm sem o configure gerado (o Debian o gera na compilação).
  autoreconf -fi >/dev/null 2>&1
  ./configure -q --host=$host --prefix="$destino" --disable-shared --enable-static \
    --disable-dependency-tracking >/dev/null
  make -s -j"$jobs" install >/dev/null
) > sodium.log 2>&1 || { cat sodium.log >&2; exit 1; }
wait $sqlite || { cat sqlite.log >&2; exit 1; }

# Só cabeçalhos: o JSON inteiro num arquivo, e a httplib (o .h único das fontes).
cp -r nlohmann-json3-*/single_include/nlohmann "$destino/include/"
cp cpp-httplib-*/httplib.h "$destino/include/"
touch "$carimbo"
