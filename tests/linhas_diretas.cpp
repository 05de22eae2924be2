/*
 * Inserts rows straight into lancamentos and recorrencias and returns the new row's id. Both
 * functions keep the guard from travar() until they return, so the insert and the id lookup run
 * under the same lock.
 */
#include "linhas_diretas.hpp"

#include <gtest/gtest.h>

namespace {
int64_t executar_insercao(const Banco& banco, Comando& c) {
    auto r = c.executar();
    // A failed insert marks the test as failed but does not stop it, so the id returned below is
    // then not a new row's.
    EXPECT_TRUE(r) << r.error().texto;
    return banco.ultimo_id();
}
}  // namespace

int64_t gravar_lancamento(AppState& estado, int64_t usuario, const LancamentoDireto& l) {
    auto db = estado.db.travar();
    Comando c(**db,
              "INSERT INTO lancamentos (usuario_id, tipo, conta_id, conta_destino_id, categoria_id,"
              " valor, data) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    c.bind(1, usuario).bind(2, l.tipo).bind(3, l.conta).bind(4, l.destino);
    c.bind(5, l.categoria).bind(6, l.valor).bind(7, l.data);
    return executar_insercao(**db, c);
}

int64_t gravar_recorrencia(AppState& estado, int64_t usuario, int64_t conta,
                           std::optional<int64_t> categoria) {
    auto db = estado.db.travar();
    Comando c(
        **db,
        "INSERT INTO recorrencias (usuario_id, tipo, conta_id, categoria_id, descricao, valor, dia)"
        " VALUES (?1, 'saida', ?2, ?3, 'Aluguel', 150000, 5)");
    c.bind(1, usuario).bind(2, conta).bind(3, categoria);
    return executar_insercao(**db, c);
}
