/*
 * Lists a user's recurring bills for one month, each with its due date and what was already posted
 * for it. The month text is parsed first; its parsed form feeds both the query and the due date,
 * which is computed here and not in SQL.
 */
#include "dados/recorrencias/recorrencias_listar.hpp"

#include "dados/meses.hpp"
#include "lib/sqlite/percorrer.hpp"

Resultado<std::vector<Recorrencia>> recorrencias_listar(AppState& estado, int64_t usuario,
                                                        std::string referencia) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    auto mes = ler_referencia(referencia);
    if (!mes) return std::unexpected(mes.error());

    Comando c(**db, sql_recorrencias_listar);
    // Os lançamentos guardam o mês sempre como AAAA-MM; "2026-4" e "2026-04" são o mesmo mês.
    c.bind(1, usuario).bind(2, escrever_referencia(*mes));

    return juntar_linhas(c, [&](const Comando& l) {
        // Columns are read by position, so this order must follow the SELECT in
        // sql_recorrencias_listar. With nothing posted in the month, 11 and 12 are both NULL,
        // since SUM over no rows gives NULL and not 0.
        return Recorrencia{.id = l.inteiro(0),
                           .tipo = l.texto(1),
                           .conta_id = l.inteiro(2),
                           .conta_nome = l.texto(3),
                           .categoria_id = l.inteiro_opcional(4),
                           .categoria_nome = l.texto_opcional(5),
                           .categoria_cor = l.texto_opcional(6),
                           .descricao = l.texto(7),
                           .valor = l.inteiro(8),
                           .dia = l.inteiro(9),
                           .ativa = l.inteiro(10) != 0,
                           .vencimento = escrever_data(dia_limitado(*mes, l.inteiro(9))),
                           .lancado_id = l.inteiro_opcional(11),
                           .lancado_valor = l.inteiro_opcional(12)};
    });
}
