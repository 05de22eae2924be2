#include "dados/faturas/fatura_itens.hpp"

CondicaoLinhas condicao_fatura_itens(int64_t cartao, const std::string& referencia) {
    CondicaoLinhas condicao;
    condicao.acrescentar(
        "AND l.fatura_ref = ? AND (l.conta_id = ? OR (l.conta_destino_id = ? AND l.tipo = "
        "'transferencia'))",
        {referencia, cartao, cartao});
    condicao.acrescentar("\nORDER BY l.data, l.id");
    return condicao;
}

Resultado<ListaEscrita<LinhaLancamento>> fatura_itens(AppState& estado, int64_t usuario,
                                                      int64_t cartao, std::string referencia) {
    auto condicao = condicao_fatura_itens(cartao, referencia);
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    return listar_linhas(**db, usuario, condicao);
}
