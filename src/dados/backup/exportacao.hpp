#pragma once
// Passo de exportação comum ao backup manual, ao automático e à cópia de segurança da
// restauração; quem chama segura a trava do banco.
#include <filesystem>
#include <string>

#include "lib/sqlite/banco.hpp"

inline constexpr const char* mensagem_caminho_invalido = "Caminho inválido.";
inline constexpr const char* mensagem_destino_dos_dados =
    "Escolha outro lugar: este arquivo pertence aos dados do programa.";

// Um arquivo escolhido pela pessoa para receber uma exportação (backup, planilha) nunca é o
// banco, o diário dele, a cópia de segurança nem nada da pasta de dados, por nome nenhum:
// gravado por cima, o programa perderia os dados. O byte nulo fica para quem grava recusar.
Resultado<void> conferir_destino(const std::filesystem::path& destino,
                                 const std::filesystem::path& pasta_dados);

// Cópia completa do banco vivo em `destino` ("VACUUM INTO"); depois ultimo_backup = hoje.
// `pasta_dados`, a do programa, recebe o rascunho da cópia: uma queda no meio não deixa
// nada na pasta do destino.
Resultado<void> exportar_banco(const Banco& banco, const std::filesystem::path& pasta_dados,
                               const std::filesystem::path& destino, const std::string& hoje);
