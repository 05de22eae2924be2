/*
 * Totals a user's entries of one type by category over a period. totais_por_categoria runs the
 * query on a connection it is given and takes no lock, while rel_categorias takes the lock and
 * delegates to it.
 */
#include "dados/relatorios/rel_categorias.hpp"

#include "lib/sqlite/percorrer.hpp"

Resultado<std::vector<TotalCategoria>> totais_por_categoria(const Banco& banco, int64_t usuario,
                                                            const std::string& inicio,
                                                            const std::string& fim,
                                                            const std::string& tipo) {
    Comando c(banco, sql_rel_categorias);
    c.bind(1, usuario).bind(2, tipo).bind(3, inicio).bind(4, fim);
    return juntar_linhas(c, [](const Comando& l) {
        // Filled by position: the order must match both the SELECT columns and the fields of
        // TotalCategoria. Column 0 is NULL for entries without a category.
        return TotalCategoria{l.inteiro_opcional(0), l.texto(1), l.texto(2), l.inteiro(3),
                              l.inteiro(4)};
    });
}

Resultado<std::vector<TotalCategoria>> rel_categorias(AppState& estado, int64_t usuario,
                                                      std::string inicio, std::string fim,
                                                      std::string tipo) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    return totais_por_categoria(**db, usuario, inicio, fim, tipo);
}
