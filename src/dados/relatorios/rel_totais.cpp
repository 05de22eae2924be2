/*
 * Answers income and expense totals for a period; the aggregate yields one row even when nothing
 * matches, and both totals are then 0.
 */
#include "dados/relatorios/rel_totais.hpp"

Resultado<Totais> rel_totais(AppState& estado, int64_t usuario, std::string inicio,
                             std::string fim) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    Comando c(**db, sql_rel_totais);
    c.bind(1, usuario).bind(2, inicio).bind(3, fim);
    if (auto e = c.uma_linha(); !e) return std::unexpected(e.error());
    return Totais{c.inteiro(0), c.inteiro(1)};
}
