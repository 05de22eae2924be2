#pragma once
// O que o abridor faz do jeito de cada sistema (abridor_<sistema>.cpp).
#include <filesystem>
#include <functional>
#include <optional>

// Uma pasta nova só do dono: em $XDG_RUNTIME_DIR (ou na pasta temporária), 0700; no Windows,
// na pasta temporária do perfil, que já é só do usuário.
std::optional<std::filesystem::path> criar_pasta_privada();
// Abre `arquivo` no navegador padrão sem esperar; a função diz se o abridor do sistema já
// terminou (para que o processo dele seja recolhido).
std::function<bool()> abrir_no_navegador_padrao(const std::filesystem::path& arquivo);
