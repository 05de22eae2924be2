#pragma once
// Caminhos entram e saem do programa em UTF-8 (JSON da página, SQLite, mensagens); por dentro
// são std::filesystem::path, que no Windows guarda UTF-16. Converter por aqui, nunca pelo
// construtor de std::string, que no Windows leria o texto na página de código do sistema.
#include <filesystem>
#include <string>
#include <string_view>

std::filesystem::path caminho_utf8(std::string_view texto);
std::string texto_utf8(const std::filesystem::path& caminho);
// Um byte nulo cortaria o caminho no sistema e levaria a outro arquivo.
bool tem_nulo(const std::filesystem::path& caminho);
