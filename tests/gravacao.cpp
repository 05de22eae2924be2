/*
 * Inserts one entry by direct SQL, for the current user unless dono names another, and returns its
 * id.
 */
#include "gravacao.hpp"

int64_t TesteDados::gravar(const Lanc& l, std::optional<int64_t> dono) {
    auto db = estado->db.travar();
    Comando c(**db,
              "INSERT INTO lancamentos (usuario_id, tipo, conta_id, conta_destino_id, "
              "categoria_id, valor, data, fatura_ref, recorrencia_id, recorrencia_ref) "
              "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    c.bind(1, dono.value_or(usuario)).bind(2, l.tipo).bind(3, l.conta).bind(4, l.destino);
    c.bind(5, l.categoria).bind(6, l.valor).bind(7, l.data).bind(8, l.fatura_ref);
    c.bind(9, l.recorrencia_id).bind(10, l.recorrencia_ref);
    auto r = c.executar();
    EXPECT_TRUE(r) << (r ? "" : r.error().texto);
    // The lock taken at the top is still held, so no other holder can insert before the id is
    // read.
    return (*db)->ultimo_id();
}
