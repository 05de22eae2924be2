#pragma once
// As pastas do usuário, onde cada sistema as guarda (pastas_<sistema>.cpp).
#include <filesystem>
#include <optional>

#include "lib/erro.hpp"

// Onde os programas guardam os dados de cada usuário: $XDG_DATA_HOME ou ~/.local/share; no
// Windows, a pasta móvel de dados de aplicativos (RoamingAppData).
Resultado<std::filesystem::path> pasta_dados_do_sistema();
// A pasta de documentos do usuário; sem ela, a pessoal; sem esta, a atual.
std::filesystem::path pasta_documentos();
// Uma variável de ambiente com um caminho; nada quando falta ou está vazia.
std::optional<std::filesystem::path> caminho_do_ambiente(const char* nome);
