/*
 * Writes the instalments of an entry that was already checked, one INSERT per value. Date and
 * invoice month advance together from those of the first instalment.
 */
#include "dados/lancamentos/lancamento_novo.hpp"

Resultado<void> inserir_parcelas(const Banco& banco, const LancamentoNovo& novo) {
    auto n = static_cast<int64_t>(novo.valores.size());
    for (int64_t j = 0; j < n; ++j) {
        Comando c(banco,
                  "INSERT INTO lancamentos (usuario_id, tipo, conta_id, conta_destino_id, "
                  "categoria_id, descricao, "
                  "valor, data, fatura_ref, parcela_num, parcela_total, grupo, recorrencia_id, "
                  "recorrencia_ref) "
                  "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)");
        // Row j takes its months from the first instalment, not from the previous row. With 3
        // values and an invoice of 2025-11, the rows get 2025-11, 2025-12 and 2026-01, numbered 1
        // to 3 of 3. Without an invoice, transform keeps the field empty.
        c.bind(1, novo.usuario)
            .bind(2, novo.tipo)
            .bind(3, novo.conta_id)
            .bind(4, novo.conta_destino_id)
            .bind(5, novo.categoria_id)
            .bind(6, novo.descricao)
            .bind(7, novo.valores[static_cast<std::size_t>(j)])
            .bind(8, escrever_data(somar_meses(novo.data, j)))
            .bind(9, novo.fatura.transform(
                         [j](Mes m) { return escrever_referencia(somar_meses(m, j)); }))
            .bind(10, j + 1)
            .bind(11, n)
            .bind(12, novo.grupo)
            .bind(13, novo.recorrencia_id)
            .bind(14, novo.recorrencia_ref);
        // Stops at the first failure; rows already inserted stay in the caller's transaction,
        // which must not be confirmed.
        if (auto r = c.executar(); !r) return r;
    }
    return {};
}
