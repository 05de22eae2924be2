/*
 * Reads, stores and deletes single settings by key, passing keys and values as bound parameters
 * rather than as SQL text.
 */
#include "lib/sqlite/config.hpp"

Resultado<std::optional<std::string>> config_get(const Banco& banco, const std::string& chave) {
    Comando c(banco, "SELECT valor FROM config WHERE chave = ?1");
    c.bind(1, chave);
    auto r = c.passo();
    if (!r) return std::unexpected(r.error());
    // A missing key is a success with an empty optional, distinct from a database error.
    if (!*r) return std::optional<std::string>{};
    return std::optional<std::string>{c.texto(0)};
}

Resultado<void> config_set(const Banco& banco, const std::string& chave,
                           const std::optional<std::string>& valor) {
    if (!valor) {
        Comando c(banco, "DELETE FROM config WHERE chave = ?1");
        c.bind(1, chave);
        return c.executar();
    }
    // The conflict clause relies on chave being the primary key: storing "a" and then "b" under
    // one key leaves one row with "b".
    Comando c(banco,
              "INSERT INTO config (chave, valor) VALUES (?1, ?2) "
              "ON CONFLICT(chave) DO UPDATE SET valor = excluded.valor");
    c.bind(1, chave).bind(2, *valor);
    return c.executar();
}
