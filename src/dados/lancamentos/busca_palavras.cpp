/*
 * Folds the typed text through SQL, splits it at blanks and sorts the words by length, so that
 * longer ones go into the MATCH expression and shorter ones are listed apart. A second pair of
 * functions writes a continuation position as "date/id" and reads it back.
 */
#include "dados/lancamentos/busca_palavras.hpp"

#include <charconv>

#include "lib/sqlite/esquema_busca.hpp"
#include "lib/texto.hpp"

namespace {

bool espaco(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::vector<std::string> partir(const std::string& texto) {
    std::vector<std::string> palavras;
    std::string atual;
    // The added blank flushes the last word inside the loop.
    for (char c : texto + ' ') {
        if (!espaco(c)) {
            atual += c;
        } else if (!atual.empty()) {
            palavras.push_back(std::move(atual));
            // A moved-from string has no guaranteed content, so it is cleared before reuse.
            atual.clear();
        }
    }
    return palavras;
}

std::string frase_fts(const std::string& palavra) {
    std::string r = "\"";
    for (char c : palavra) r += c == '"' ? std::string("\"\"") : std::string(1, c);
    return r + "\"";
}

bool digitos(std::string_view t) {
    return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

Resultado<PalavrasBusca> palavras_da_busca(const Banco& banco, const std::string& texto) {
    static const std::string sql = "SELECT " + dobrar_sql("?1");
    Comando c(banco, sql.c_str());
    c.bind(1, aparar(texto));
    if (auto r = c.uma_linha(); !r) return std::unexpected(r.error());
    PalavrasBusca p;
    p.todas = partir(c.texto(0));
    for (const auto& palavra : p.todas) {
        // Counted in characters, not bytes, as trigrams are. If each word is short,
        // expressao_indice stays empty.
        if (contar_caracteres(palavra) < 3) {
            p.curtas.push_back(palavra);
            continue;
        }
        // In FTS5 a space between phrases means AND.
        if (!p.expressao_indice.empty()) p.expressao_indice += ' ';
        p.expressao_indice += frase_fts(palavra);
    }
    return p;
}

std::string escrever_posicao(const Posicao& p) {
    return p.data + "/" + std::to_string(p.id);
}

std::optional<Posicao> ler_posicao(const std::string& texto) {
    auto barra = texto.rfind('/');
    if (barra == std::string::npos || barra > 32) return std::nullopt;
    std::string_view numero = std::string_view(texto).substr(barra + 1);
    Posicao p{texto.substr(0, barra), 0};
    // from_chars would accept a leading minus, so digits are required first; an id too large for
    // int64_t is caught by ec.
    if (!digitos(numero)) return std::nullopt;
    auto [fim, ec] = std::from_chars(numero.data(), numero.data() + numero.size(), p.id);
    if (ec != std::errc() || fim != numero.data() + numero.size()) return std::nullopt;
    return p;
}
