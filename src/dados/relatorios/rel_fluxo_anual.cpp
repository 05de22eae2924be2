/*
 * Adds up income and expenses per month of a year, laying the query's rows over twelve months
 * prepared beforehand.
 */
#include "dados/relatorios/rel_fluxo_anual.hpp"

#include "lib/sqlite/percorrer.hpp"

Resultado<std::vector<FluxoMes>> rel_fluxo_anual(AppState& estado, int64_t usuario, Int32 ano) {
    std::vector<FluxoMes> meses;
    // GROUP BY yields no row for a month without entries, so such months keep these zeros.
    for (int64_t mes = 1; mes <= 12; ++mes) meses.push_back({.mes = mes});

    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    Comando c(**db, sql_rel_fluxo_anual);
    std::string texto_ano = std::to_string(ano.valor);
    c.bind(1, usuario).bind(2, texto_ano + "-01-01").bind(3, texto_ano + "-12-31");
    auto lidas = percorrer(c, [&](const Comando& l) {
        int64_t mes = l.inteiro(0);
        // Keeps the index below within the twelve elements.
        if (mes < 1 || mes > 12) return;
        meses[mes - 1].entradas = l.inteiro(1);
        meses[mes - 1].saidas = l.inteiro(2);
    });
    if (!lidas) return std::unexpected(lidas.error());
    return meses;
}
