#pragma once
// O navegador que faz as vezes de janela: o Edge em modo aplicativo (--app), ou o Chrome quando
// falta o Edge, com um perfil só do programa na pasta de dados.
#include <windows.h>

#include <filesystem>
#include <optional>

std::optional<std::filesystem::path> achar_navegador_app();

// Abre `pagina` (o arquivo que leva ao endereço com a chave: a chave não vai na linha de
// comando) numa janela de 1 200 × 780 no centro da tela. O processo aberto, ou nulo.
HANDLE abrir_em_modo_app(const std::filesystem::path& navegador, const std::filesystem::path& pagina,
                         const std::filesystem::path& perfil);
