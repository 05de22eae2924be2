/*
 * Turns one line of the program's output into a port and a key.
 */
#include "ponta/endereco.hpp"

#include <regex>

std::optional<EnderecoPonte> ler_endereco(Processo& programa) {
    auto l = programa.linha();
    if (!l) return std::nullopt;
    // O programa do Windows termina a linha com "\r\n".
    if (l->ends_with('\r')) l->pop_back();
    std::smatch m;
    // regex_match must consume the whole line, so a leftover '\r' would fail.
    if (!std::regex_match(
            *l, m,
            std::regex(R"(Marvu Zazoriza: http://127\.0\.0\.1:(\d+)/#chave=([0-9a-f]{64}))")))
        return std::nullopt;
    return EnderecoPonte{std::stoi(m[1]), m[2]};
}
