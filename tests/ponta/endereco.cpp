#include "ponta/endereco.hpp"

#include <regex>

std::optional<EnderecoPonte> ler_endereco(Processo& programa) {
    auto l = programa.linha();
    if (!l) return std::nullopt;
    std::smatch m;
    if (!std::regex_match(
            *l, m,
            std::regex(R"(Marvu Zazoriza: http://127\.0\.0\.1:(\d+)/#chave=([0-9a-f]{64}))")))
        return std::nullopt;
    return EnderecoPonte{std::stoi(m[1]), m[2]};
}
