/*
 * Deletes one entry or the whole purchase it belongs to. The group is read first, and the choice
 * of DELETE depends on it; both steps run under the same database lock.
 */
#include "dados/lancamentos/lancamento_excluir.hpp"

#include <optional>
#include <string>

namespace {

// Empty has two meanings here: the row has no group, or this user has no row with that id.
Resultado<std::optional<std::string>> grupo_de(const Banco& banco, int64_t usuario, int64_t id) {
    Comando c(banco, "SELECT grupo FROM lancamentos WHERE id = ?1 AND usuario_id = ?2");
    c.bind(1, id).bind(2, usuario);
    auto r = c.passo();
    if (!r) return std::unexpected(r.error());
    if (!*r) return std::nullopt;
    return c.texto_opcional(0);
}

}  // namespace

Resultado<Nulo> lancamento_excluir(AppState& estado, int64_t usuario, int64_t id, bool todas) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    const Banco& banco = **db;
    auto grupo = grupo_de(banco, usuario, id);
    if (!grupo) return std::unexpected(grupo.error());
    // Both conditions are needed: the second one also protects the **grupo below. With todas set
    // on an ungrouped row, the delete goes by id.
    bool grupo_inteiro = todas && *grupo;
    Comando c(banco, grupo_inteiro ? "DELETE FROM lancamentos WHERE grupo = ?1 AND usuario_id = ?2"
                                   : "DELETE FROM lancamentos WHERE id = ?1 AND usuario_id = ?2");
    if (grupo_inteiro)
        c.bind(1, **grupo);
    else
        c.bind(1, id);
    if (auto r = c.bind(2, usuario).executar(); !r) return std::unexpected(r.error());
    return Nulo{};
}
