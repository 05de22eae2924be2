#pragma once
// Passo de exportação comum ao backup manual, ao automático e à cópia de segurança da
// restauração; quem chama segura a trava do banco.
#include <filesystem>
#include <string>

#include "lib/sqlite/banco.hpp"

inline constexpr const char* mensagem_caminho_invalido = "Caminho inválido.";

// Cópia completa do banco vivo em `destino` ("VACUUM INTO"); depois ultimo_backup = hoje.
// `pasta_dados`, a do programa, recebe o rascunho da cópia: uma queda no meio não deixa
// nada na pasta do destino.
Resultado<void> exportar_banco(const Banco& banco, const std::filesystem::path& pasta_dados,
                               const std::filesystem::path& destino, const std::string& hoje);
