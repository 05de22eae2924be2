/*
 * Splits a remembered-session token into id and secret and builds one back from the two. Parsing
 * checks the shape alone; nothing here compares the secret with a stored one.
 */
#include "auth/token.hpp"

#include <algorithm>
#include <charconv>

#include "lib/sistema/aleatorio.hpp"

std::optional<TokenLido> ler_token(std::string_view token) {
    auto ponto = token.find('.');
    if (ponto == std::string_view::npos) return std::nullopt;
    std::string_view id = token.substr(0, ponto);
    std::size_t sinal = !id.empty() && (id[0] == '+' || id[0] == '-') ? 1 : 0;
    std::string_view digitos = id.substr(sinal);
    if (digitos.empty() ||
        !std::ranges::all_of(digitos, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // from_chars não aceita "+"; o "-" fica para ele.
    std::string_view numero = id[0] == '+' ? digitos : id;
    int64_t sessao = 0;
    auto [fim, erro] = std::from_chars(numero.data(), numero.data() + numero.size(), sessao);
    // An id beyond 64 bits is an error too: "9223372036854775808.x" yields nothing, not a wrapped
    // number.
    if (erro != std::errc{} || fim != numero.data() + numero.size()) return std::nullopt;
    // Later dots belong to the secret, which may be empty: "7.a.b" gives 7 and "a.b".
    return TokenLido{sessao, std::string(token.substr(ponto + 1))};
}

std::string novo_segredo_sessao() {
    return hex_aleatorio(32);
}

std::string montar_token(int64_t sessao, const std::string& segredo) {
    return std::to_string(sessao) + "." + segredo;
}
