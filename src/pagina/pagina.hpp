#pragma once
// Arquivos da interface embutidos no executável durante a compilação.
#include <optional>
#include <string>
#include <string_view>

struct ArquivoPagina {
    std::string_view tipo;
    std::string_view conteudo;
};

// "index.html", "app.js", ...; nada quando o nome não é de um arquivo embutido.
std::optional<ArquivoPagina> arquivo_pagina(std::string_view nome);

// Política de segurança de conteúdo da página; `extra_connect` entra no connect-src.
std::string politica_conteudo(std::string_view extra_connect);
