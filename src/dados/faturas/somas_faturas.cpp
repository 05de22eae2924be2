/*
 * Reads a card's stored sums into a map keyed by invoice reference. The owner is not checked here,
 * so callers must do that first.
 */
#include "dados/faturas/somas_faturas.hpp"

#include "lib/sqlite/percorrer.hpp"

Resultado<SomasPorReferencia> somas_das_faturas(const Banco& banco, int64_t cartao) {
    SomasPorReferencia somas;
    Comando c(banco, sql_somas_das_faturas);
    c.bind(1, cartao);
    auto r = percorrer(c, [&](const Comando& l) {
        somas[l.texto(0)] = {.total = l.inteiro(1), .pago = l.inteiro(2)};
    });
    if (!r) return std::unexpected(r.error());
    return somas;
}
