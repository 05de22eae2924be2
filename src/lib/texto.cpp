/*
 * Handles UTF-8 text one code point at a time, and writes bytes as hexadecimal. Trimming, counting
 * and validation all advance by the size the decoder returns, which is at least 1, so their loops
 * end even on malformed input.
 */
#include "lib/texto.hpp"

#include <cstdint>

namespace {
// Propriedade White_Space do Unicode.
bool eh_branco(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Decodifica o ponto de código que começa em s[i]; devolve seu tamanho em bytes.
// Bytes inválidos (também formas longas demais, substitutos e além de U+10FFFF) contam
// como um caractere de um byte que não é branco: c = invalido.
constexpr char32_t invalido = 0x110000;

// i must be below s.size(), because s[i] is read without a check.
std::size_t decodificar(std::string_view s, std::size_t i, char32_t& c) {
    auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = b < 0x80           ? 1
                    : (b >> 5) == 0x6  ? 2
                    : (b >> 4) == 0xE  ? 3
                    : (b >> 3) == 0x1E ? 4
                                       : 0;
    // Zero means a byte that cannot start a character; the second test catches a sequence cut off
    // by the end of the text.
    if (n == 0 || i + n > s.size()) {
        c = invalido;
        return 1;
    }
    c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < n; ++k) {
        auto cont = static_cast<unsigned char>(s[i + k]);
        if ((cont & 0xC0) != 0x80) {
            c = invalido;
            return 1;
        }
        // Each continuation byte adds six bits: C3 A9 starts as 3, then 3 * 64 + 41 = 233, which
        // is é.
        c = (c << 6) | (cont & 0x3F);
    }
    // Smallest code point allowed for each length: C0 80 decodes to 0, below 0x80, and is refused.
    static constexpr char32_t menor[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < menor[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        c = invalido;
        return 1;
    }
    return n;
}
}  // namespace

std::string aparar(std::string_view s) {
    std::size_t inicio = 0;
    while (inicio < s.size()) {
        char32_t c;
        std::size_t n = decodificar(s, inicio, c);
        if (!eh_branco(c)) break;
        inicio += n;
    }
    std::size_t fim = inicio;
    for (std::size_t i = inicio; i < s.size();) {
        char32_t c;
        std::size_t n = decodificar(s, i, c);
        i += n;
        // Remembers the end of the last non-blank character, so inner blanks survive. Text that is
        // all blank gives an empty string.
        if (!eh_branco(c)) fim = i;
    }
    return std::string(s.substr(inicio, fim - inicio));
}

std::size_t contar_caracteres(std::string_view s) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < s.size(); ++total) {
        char32_t c;
        i += decodificar(s, i, c);
    }
    return total;
}

bool texto_valido(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        char32_t c;
        i += decodificar(s, i, c);
        if (c == invalido) return false;
    }
    return true;
}

std::string em_hex(const unsigned char* bytes, std::size_t n) {
    static constexpr char digitos[] = "0123456789abcdef";
    std::string r;
    r.reserve(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        r += digitos[bytes[i] >> 4];
        r += digitos[bytes[i] & 0xF];
    }
    return r;
}
