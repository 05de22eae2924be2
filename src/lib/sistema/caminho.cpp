/*
 * Converts paths to and from UTF-8 through char8_t, which std::filesystem takes as UTF-8 on both
 * systems, and finds null characters inside a path's native text.
 */
#include "lib/sistema/caminho.hpp"

std::filesystem::path caminho_utf8(std::string_view texto) {
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(texto.data()), texto.size()));
}

std::string texto_utf8(const std::filesystem::path& caminho) {
    auto u8 = caminho.u8string();
    return std::string(reinterpret_cast<const char*>(u8.data()), u8.size());
}

bool tem_nulo(const std::filesystem::path& caminho) {
    const auto& nativo = caminho.native();
    return nativo.find(std::filesystem::path::value_type{}) != nativo.npos;
}
