/*
 * Lists a user's recurring bills for one month as a JSON array. The month is parsed under the
 * database lock, its rewritten form selects the entries posted for that month, and percorrer feeds
 * each row to a lambda that appends one object.
 */
#include "meses.hpp"
#include "percorrer.hpp"
#include "recorrencias.hpp"

Resultado<Json> recorrencias_listar(AppState& estado, int64_t usuario, std::string referencia) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    auto mes = ler_referencia(referencia);
    if (!mes) return std::unexpected(mes.error());

    // The two subqueries look up postings for the same bill and month: one takes a single id, the
    // other adds up the values. Two postings of 100 and 50 give one of the ids and 150.
    Comando c(**db,
              "SELECT r.id, r.tipo, r.conta_id, ct.nome, r.categoria_id, cg.nome, cg.cor, "
              "r.descricao, r.valor, r.dia, r.ativa, "
              "(SELECT l.id FROM lancamentos l WHERE l.recorrencia_id = r.id AND "
              "l.recorrencia_ref = ?2 LIMIT 1), "
              "(SELECT SUM(l.valor) FROM lancamentos l WHERE l.recorrencia_id = r.id AND "
              "l.recorrencia_ref = ?2) "
              "FROM recorrencias r JOIN contas ct ON ct.id = r.conta_id "
              "LEFT JOIN categorias cg ON cg.id = r.categoria_id WHERE r.usuario_id = ?1 "
              "ORDER BY r.ativa DESC, r.dia, r.descricao COLLATE NOCASE");
    // Os lançamentos guardam o mês sempre como AAAA-MM; "2026-4" e "2026-04" são o mesmo mês.
    c.bind(1, usuario).bind(2, escrever_referencia(*mes));

    // Starts as an array so that a user with no recurring bills gets an empty list.
    Json lista = Json::array();
    auto lidas = percorrer(c, [&](const Comando& l) {
        // The numbers are positions in the SELECT above, so a column added in the middle shifts
        // the ones after it.
        lista.push_back({{"id", l.inteiro(0)},
                         {"tipo", l.texto(1)},
                         {"conta_id", l.inteiro(2)},
                         {"conta_nome", l.texto(3)},
                         {"categoria_id", l.inteiro_opcional(4)},
                         {"categoria_nome", l.texto_opcional(5)},
                         {"categoria_cor", l.texto_opcional(6)},
                         {"descricao", l.texto(7)},
                         {"valor", l.inteiro(8)},
                         {"dia", l.inteiro(9)},
                         {"ativa", l.inteiro(10) != 0},
                         {"vencimento", escrever_data(dia_limitado(*mes, l.inteiro(9)))},
                         {"lancado_id", l.inteiro_opcional(11)},
                         {"lancado_valor", l.inteiro_opcional(12)}});
    });
    // An error midway discards the rows already gathered; a partial list is not returned.
    if (!lidas) return std::unexpected(lidas.error());
    return lista;
}
