#include "dados/faturas/fatura_itens.hpp"

ConsultaLinhas consulta_fatura_itens(int64_t usuario, int64_t cartao,
                                     const std::string& referencia) {
    ConsultaLinhas consulta(usuario);
    // Compras e estornos pelo cartão e pela referência; os pagamentos pelas transferências que
    // chegam ao cartão (umas poucas por fatura), sem repetir uma que também saia dele.
    consulta.ramo("ix_lanc_fatura")
        .acrescentar(" AND l.conta_id = ? AND l.fatura_ref = ?", {cartao, referencia});
    consulta.ramo("ix_lanc_destino")
        .acrescentar(
            " AND l.conta_destino_id = ? AND l.tipo = 'transferencia' AND "
            "l.fatura_ref = ? AND l.conta_id <> ?",
            {cartao, referencia, cartao});
    consulta.acrescentar("\nORDER BY l.data, l.id");
    return consulta;
}

Resultado<ListaEscrita<LinhaLancamento>> fatura_itens(AppState& estado, int64_t usuario,
                                                      int64_t cartao, std::string referencia) {
    auto consulta = consulta_fatura_itens(usuario, cartao, referencia);
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    return listar_linhas(**db, consulta);
}
