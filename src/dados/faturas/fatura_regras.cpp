/*
 * Derives an invoice's dates from its reference month, and its status from those dates, its sums
 * and today.
 */
#include "dados/faturas/fatura_regras.hpp"

DatasFatura datas_fatura(Mes referencia, int64_t fechamento, int64_t vencimento) {
    // For March, closing 25 and due 5 closes in February; closing 3 and due 10 closes in March.
    // Equal days also go back a month.
    Mes mes_fechamento = fechamento < vencimento ? referencia : somar_meses(referencia, -1);
    return {dia_limitado(mes_fechamento, fechamento), dia_limitado(referencia, vencimento)};
}

const char* status_fatura(int64_t total, int64_t pago, Data hoje, const DatasFatura& datas) {
    // Without total > 0, an empty invoice would be "paga" while still open, since 0 >= 0.
    if (total > 0 && pago >= total) return "paga";
    if (hoje < datas.fechamento) return "aberta";
    // Fechada sem nada a pagar (vazia, ou só estornos) não deve nada.
    if (total <= 0) return "paga";
    if (hoje > datas.vencimento) return "vencida";
    return "fechada";
}
