/*
 * Turns raw statement bytes into UTF-8. A leading BOM is dropped, text that already validates is
 * copied as it is, and otherwise each byte is converted by itself.
 */
#include "dados/importacao/texto_do_arquivo.hpp"

#include "lib/texto.hpp"

namespace {

// 0x80 a 0x9F no Windows-1252; o resto da metade de cima é igual ao Latin-1.
constexpr char16_t de_0x80[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Three bytes are enough for the values passed here: 0x20AC becomes E2 82 AC.
void escrever_utf8(std::string& s, char16_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string texto_do_extrato(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    if (texto_valido(bytes)) return std::string(bytes);
    std::string r;
    // Headroom for bytes that grow to two or three; the string still grows if it falls short.
    r.reserve(bytes.size() + bytes.size() / 8);
    // Unsigned, because a negative char would miss the range test and the table index.
    for (unsigned char c : bytes) {
        if (c >= 0x80 && c < 0xA0) escrever_utf8(r, de_0x80[c - 0x80]);
        else escrever_utf8(r, c);
    }
    return r;
}
