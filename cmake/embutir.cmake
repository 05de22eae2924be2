# Gera um .cpp com todos os arquivos da pasta da interface como bytes:
# -DSAIDA=arquivo.cpp -DPASTA=ui/dist. Os nomes são os da pasta, sem subpastas.
file(GLOB ARQUIVOS LIST_DIRECTORIES false "${PASTA}/*")
list(SORT ARQUIVOS)
set(corpo "")
set(tabela "")
set(i 0)
foreach(arquivo IN LISTS ARQUIVOS)
  get_filename_component(nome "${arquivo}" NAME)
  get_filename_component(ext "${arquivo}" LAST_EXT)
  if(ext STREQUAL ".html")
    set(tipo "text/html; charset=utf-8")
  elseif(ext STREQUAL ".js")
    set(tipo "text/javascript; charset=utf-8")
  elseif(ext STREQUAL ".css")
    set(tipo "text/css; charset=utf-8")
  elseif(ext STREQUAL ".png")
    set(tipo "image/png")
  elseif(ext STREQUAL ".svg")
    set(tipo "image/svg+xml")
  else()
    set(tipo "application/octet-stream")
  endif()
  file(READ "${arquivo}" hex HEX)
  file(SIZE "${arquivo}" tamanho)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND corpo "static const char dados_${i}[] = {${bytes} 0};\n")
  string(APPEND tabela "    {\"${nome}\", {\"${tipo}\", std::string_view(dados_${i}, ${tamanho})}},\n")
  math(EXPR i "${i} + 1")
endforeach()
file(WRITE "${SAIDA}.tmp" "// Gerado por cmake/embutir.cmake; não editar.
#include <map>
#include \"pagina/pagina.hpp\"
${corpo}
std::optional<ArquivoPagina> arquivo_pagina(std::string_view nome) {
    static const std::map<std::string_view, ArquivoPagina> arquivos = {
${tabela}    };
    auto it = arquivos.find(nome);
    if (it == arquivos.end()) return std::nullopt;
    return it->second;
}
")
file(COPY_FILE "${SAIDA}.tmp" "${SAIDA}" ONLY_IF_DIFFERENT)
