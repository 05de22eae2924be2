#include "dados/meses.hpp"
#include "dados/recorrencias/recorrencias.hpp"
#include "lib/percorrer.hpp"

Resultado<Json> recorrencias_listar(AppState& estado, int64_t usuario, std::string referencia) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    auto mes = ler_referencia(referencia);
    if (!mes) return std::unexpected(mes.error());

    Comando c(**db, sql_recorrencias_listar);
    // Os lançamentos guardam o mês sempre como AAAA-MM; "2026-4" e "2026-04" são o mesmo mês.
    c.bind(1, usuario).bind(2, escrever_referencia(*mes));

    Json lista = Json::array();
    auto lidas = percorrer(c, [&](const Comando& l) {
        lista.push_back(ObjetoJson(14)
                            .com("id", l.inteiro(0))
                            .com("tipo", l.texto(1))
                            .com("conta_id", l.inteiro(2))
                            .com("conta_nome", l.texto(3))
                            .com("categoria_id", l.inteiro_opcional(4))
                            .com("categoria_nome", l.texto_opcional(5))
                            .com("categoria_cor", l.texto_opcional(6))
                            .com("descricao", l.texto(7))
                            .com("valor", l.inteiro(8))
                            .com("dia", l.inteiro(9))
                            .com("ativa", l.inteiro(10) != 0)
                            .com("vencimento", escrever_data(dia_limitado(*mes, l.inteiro(9))))
                            .com("lancado_id", l.inteiro_opcional(11))
                            .com("lancado_valor", l.inteiro_opcional(12))
                            .pronto());
    });
    if (!lidas) return std::unexpected(lidas.error());
    return lista;
}
