#include "lib/contrato/ler_json.hpp"

namespace {

// Conta colchetes e chaves fora dos textos, sem montar nada, e para no primeiro nível além do
// teto. Num texto que não é JSON a conta pode errar, mas a leitura o recusa de qualquer jeito.
bool fundo_demais(std::string_view texto) {
    std::size_t nivel = 0;
    bool em_texto = false;
    bool escapado = false;
    for (char c : texto) {
        if (em_texto) {
            if (escapado)
                escapado = false;
            else if (c == '\\')
                escapado = true;
            else if (c == '"')
                em_texto = false;
        } else if (c == '"') {
            em_texto = true;
        } else if (c == '[' || c == '{') {
            if (++nivel > profundidade_json_maxima) return true;
        } else if ((c == ']' || c == '}') && nivel > 0) {
            --nivel;
        }
    }
    return false;
}

}  // namespace

std::optional<Json> objeto_json(std::string_view texto) {
    // O leitor do nlohmann toma um byte NUL pelo fim do texto ("{}\0lixo" passaria por {});
    // nenhum JSON válido tem NUL cru, nem dentro de um texto.
    if (texto.find('\0') != std::string_view::npos || fundo_demais(texto)) return std::nullopt;
    Json v = Json::parse(texto, nullptr, false);
    if (v.is_discarded() || !v.is_object()) return std::nullopt;
    return v;
}
