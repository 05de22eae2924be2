#pragma once
// Textos montados para os testes de limite de tamanho.
#include <string>
#include <string_view>

// `s` repetido `n` vezes (`s` pode ter mais de um byte, como "ç").
inline std::string vezes(std::string_view s, int n) {
    std::string r;
    while (n-- > 0) r += s;
    return r;
}
