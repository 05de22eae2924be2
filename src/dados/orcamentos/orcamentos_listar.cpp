/*
 * Reads the user's category limits as bare id and amount pairs, under the database lock.
 */
#include "dados/orcamentos/orcamentos_listar.hpp"

#include "lib/sqlite/percorrer.hpp"

Resultado<std::vector<LimiteCategoria>> orcamentos_listar(AppState& estado, int64_t usuario) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    // The join supplies both filters, so a limit on a category of another type is not listed.
    Comando c(**db,
              "SELECT o.categoria_id, o.limite FROM orcamentos o "
              "JOIN categorias g ON g.id = o.categoria_id "
              "WHERE g.usuario_id = ?1 AND g.tipo = 'saida' ORDER BY o.categoria_id");
    c.bind(1, usuario);
    return juntar_linhas(
        c, [](const Comando& l) { return LimiteCategoria{l.inteiro(0), l.inteiro(1)}; });
}
