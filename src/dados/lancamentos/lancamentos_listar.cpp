#include "dados/lancamentos/lancamentos_listar.hpp"

#include "lib/texto.hpp"

namespace {
bool preenchido(const std::optional<std::string>& t) {
    return t && !t->empty();
}
}  // namespace

CondicaoLinhas condicao_listagem(const Filtro& f) {
    CondicaoLinhas condicao;
    if (preenchido(f.inicio)) condicao.acrescentar(" AND l.data >= ?", {*f.inicio});
    if (preenchido(f.fim)) condicao.acrescentar(" AND l.data <= ?", {*f.fim});
    if (f.conta_id)
        condicao.acrescentar(" AND (l.conta_id = ? OR l.conta_destino_id = ?)",
                             {*f.conta_id, *f.conta_id});
    if (f.categoria_id) condicao.acrescentar(" AND l.categoria_id = ?", {*f.categoria_id});
    if (preenchido(f.tipo)) condicao.acrescentar(" AND l.tipo = ?", {*f.tipo});
    // % e _ digitados continuam curingas do LIKE; o texto só entra como parâmetro.
    if (auto busca = aparar(f.texto.value_or("")); !busca.empty())
        condicao.acrescentar(" AND l.descricao LIKE ?", {"%" + busca + "%"});
    condicao.acrescentar(" ORDER BY l.data DESC, l.id DESC");
    return condicao;
}

Resultado<ListaEscrita<LinhaLancamento>> lancamentos_listar(AppState& estado, int64_t usuario,
                                                           const Filtro& f) {
    auto condicao = condicao_listagem(f);
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    return listar_linhas(**db, usuario, condicao);
}
