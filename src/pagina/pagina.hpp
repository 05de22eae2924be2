#pragma once
// Arquivos da interface embutidos no executável durante a compilação (pagina.cpp é gerado na
// pasta de compilação por cmake/embutir.cmake).
#include <optional>
#include <string_view>

struct ArquivoPagina {
    std::string_view tipo;
    std::string_view conteudo;
};

// "index.html", "app.js", ...; nada quando o nome não é de um arquivo embutido.
std::optional<ArquivoPagina> arquivo_pagina(std::string_view nome);
