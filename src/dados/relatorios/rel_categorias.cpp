#include "dados/relatorios/relatorios.hpp"
#include "lib/percorrer.hpp"

Resultado<Json> rel_categorias(AppState& estado, int64_t usuario, std::string inicio,
                               std::string fim, std::string tipo) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    Comando c(**db, sql_rel_categorias);
    c.bind(1, usuario).bind(2, tipo).bind(3, inicio).bind(4, fim);
    Json grupos = Json::array();
    auto lidas = percorrer(c, [&](const Comando& l) {
        grupos.push_back({{"categoria_id", l.inteiro_opcional(0)},
                          {"nome", l.texto(1)},
                          {"cor", l.texto(2)},
                          {"total", l.inteiro(3)},
                          {"quantidade", l.inteiro(4)}});
    });
    if (!lidas) return std::unexpected(lidas.error());
    return grupos;
}
