#include "dados/recorrencias/recorrencia_excluir.hpp"

Resultado<Nulo> recorrencia_excluir(AppState& estado, int64_t usuario, int64_t id) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    // Os lançamentos ficam: o esquema só solta o vínculo (recorrencia_id vira NULL).
    Comando c(**db, "DELETE FROM recorrencias WHERE id = ?1 AND usuario_id = ?2");
    c.bind(1, id).bind(2, usuario);
    if (auto e = c.executar(); !e) return std::unexpected(e.error());
    return Nulo{};
}
