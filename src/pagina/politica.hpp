#pragma once
#include <string>
#include <string_view>

// Política de segurança de conteúdo da página; `extra_connect` entra no connect-src.
std::string politica_conteudo(std::string_view extra_connect);
