/*
 * Creates recovery keys for people to write down and reduces typed ones to a single comparable
 * form.
 */
#include "auth/chave_recuperacao.hpp"

#include <array>

#include "lib/sistema/aleatorio.hpp"

std::string new_recovery_key() {
    // 32 símbolos sem I, O, 0 e 1: os cinco bits de baixo de cada byte escolhem um.
    static constexpr char alfabeto[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::array<unsigned char, 20> bytes;
    bytes_aleatorios(bytes.data(), bytes.size());
    std::string chave;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0 && i % 5 == 0) chave += '-';
        // Since 256 is a multiple of 32, each symbol matches exactly eight byte values and all are
        // equally likely.
        chave += alfabeto[bytes[i] & 0x1F];
    }
    return chave;
}

// For example, "abcde-fgh23" becomes "ABCDEFGH23".
std::string normalize_recovery_key(std::string_view digitada) {
    std::string chave;
    for (char c : digitada) {
        if (c >= 'a' && c <= 'z')
            chave += static_cast<char>(c - 'a' + 'A');
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            chave += c;
    }
    return chave;
}
