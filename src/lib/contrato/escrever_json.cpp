#include "lib/contrato/escrever_json.hpp"

#include <array>

#include "lib/contrato/json.hpp"

namespace {

bool continuacao(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Bytes da sequência UTF-8 válida que começa em t[i] (um byte de 0x80 para cima), ou 0 se
// for inválida: continuação solta, forma longa demais, metade de par substituto, acima de
// U+10FFFF ou cortada no fim.
std::size_t sequencia_utf8(std::string_view t, std::size_t i) {
    auto byte = [&](std::size_t k) -> unsigned char {
        return i + k < t.size() ? static_cast<unsigned char>(t[i + k]) : 0;
    };
    unsigned char c = byte(0);
    unsigned char b = byte(1);
    if (c >= 0xC2 && c <= 0xDF) return continuacao(b) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        unsigned char min = c == 0xE0 ? 0xA0 : 0x80, max = c == 0xED ? 0x9F : 0xBF;
        return b >= min && b <= max && continuacao(byte(2)) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        unsigned char min = c == 0xF0 ? 0x90 : 0x80, max = c == 0xF4 ? 0x8F : 0xBF;
        return b >= min && b <= max && continuacao(byte(2)) && continuacao(byte(3)) ? 4 : 0;
    }
    return 0;
}

// Bytes que não saem como estão: controles, aspas, barra invertida e o começo de UTF-8.
constexpr auto pede_atencao = [] {
    std::array<bool, 256> a{};
    for (int c = 0; c < 256; ++c) a[c] = c < 0x20 || c == '"' || c == '\\' || c >= 0x80;
    return a;
}();

const char* escape(unsigned char c) {
    switch (c) {
        case '"': return "\\\"";
        case '\\': return "\\\\";
        case '\b': return "\\b";
        case '\f': return "\\f";
        case '\n': return "\\n";
        case '\r': return "\\r";
        case '\t': return "\\t";
        default: return nullptr;
    }
}

}  // namespace

void escrever_texto_json(std::string& s, std::string_view t) {
    const std::size_t marca = s.size();
    s += '"';
    std::size_t limpo = 0;  // t[limpo, i) sai como está
    for (std::size_t i = 0; i < t.size();) {
        auto c = static_cast<unsigned char>(t[i]);
        if (!pede_atencao[c]) {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            std::size_t n = sequencia_utf8(t, i);
            if (n == 0) {
                // UTF-8 inválido (um backup antigo, uma edição fora do programa) é raro: a
                // troca pelo caractere de substituição fica com o nlohmann, como sempre foi.
                s.resize(marca);
                s += texto_json(Json(std::string(t)));
                return;
            }
            i += n;
            continue;
        }
        s.append(t.data() + limpo, i - limpo);
        if (const char* e = escape(c)) {
            s += e;
        } else {
            static constexpr char hex[] = "0123456789abcdef";
            s += "\\u00";
            s += hex[c >> 4];
            s += hex[c & 0xF];
        }
        limpo = ++i;
    }
    s.append(t.data() + limpo, t.size() - limpo);
    s += '"';
}
