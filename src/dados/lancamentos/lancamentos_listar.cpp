#include "dados/lancamentos/lancamentos_listar.hpp"

#include "lib/texto.hpp"

namespace {

bool preenchido(const std::optional<std::string>& t) {
    return t && !t->empty();
}

// As condições que não escolhem o índice, iguais em todos os ramos.
void acrescentar_filtros(ConsultaLinhas& consulta, const Filtro& f) {
    if (f.categoria_id) consulta.acrescentar(" AND l.categoria_id = ?", {*f.categoria_id});
    if (preenchido(f.tipo)) consulta.acrescentar(" AND l.tipo = ?", {*f.tipo});
    // % e _ digitados continuam curingas do LIKE; o texto só entra como parâmetro.
    if (auto busca = aparar(f.texto.value_or("")); !busca.empty())
        consulta.acrescentar(" AND l.descricao LIKE ?", {"%" + busca + "%"});
}

}  // namespace

ConsultaLinhas consulta_listagem(int64_t usuario, const Filtro& f) {
    ConsultaLinhas consulta(usuario);
    bool periodo = preenchido(f.inicio) || preenchido(f.fim);
    if (f.conta_id && !periodo) {
        // Sem período, só as linhas da conta: as que saem dela e as que chegam nela, sem
        // repetir a que faz as duas coisas. A história do usuário fica de fora.
        consulta.ramo("ix_lanc_conta").acrescentar(" AND l.conta_id = ?", {*f.conta_id});
        acrescentar_filtros(consulta, f);
        consulta.ramo("ix_lanc_destino")
            .acrescentar(" AND l.conta_destino_id = ? AND l.conta_id <> ?",
                         {*f.conta_id, *f.conta_id});
        acrescentar_filtros(consulta, f);
    } else {
        consulta.ramo("ix_lanc_usuario_data");
        if (preenchido(f.inicio)) consulta.acrescentar(" AND l.data >= ?", {*f.inicio});
        if (preenchido(f.fim)) consulta.acrescentar(" AND l.data <= ?", {*f.fim});
        if (f.conta_id)
            consulta.acrescentar(" AND (l.conta_id = ? OR l.conta_destino_id = ?)",
                                 {*f.conta_id, *f.conta_id});
        acrescentar_filtros(consulta, f);
    }
    consulta.acrescentar(" ORDER BY l.data DESC, l.id DESC");
    return consulta;
}

Resultado<ListaEscrita<LinhaLancamento>> lancamentos_listar(AppState& estado, int64_t usuario,
                                                            const Filtro& f) {
    auto consulta = consulta_listagem(usuario, f);
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    return listar_linhas(**db, consulta);
}
