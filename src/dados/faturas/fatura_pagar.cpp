/*
 * Turns an invoice payment into a plain transfer from the account to the card and hands it to
 * lancamento_criar. conferir only refuses an unreadable reference; fatura_pagar parses it again
 * because it needs the month itself.
 */
#include "dados/faturas/fatura_pagar.hpp"

#include <cstdio>

#include "dados/lancamentos/lancamento_criar.hpp"
#include "dados/meses.hpp"

Resultado<void> PagamentoIn::conferir(const PagamentoIn& p) {
    if (auto mes = ler_referencia(p.referencia); !mes) return std::unexpected(mes.error());
    return {};
}

LancamentoIn lancamento_do_pagamento(int64_t cartao_id, int64_t conta_id, Mes referencia,
                                     int64_t valor, std::string data) {
    char mes_ano[48];
    // March 2025 becomes "03/2025". The buffer also holds the widest int and long long, so the
    // text is not cut.
    std::snprintf(mes_ano, sizeof mes_ano, "%02d/%lld", referencia.mes,
                  static_cast<long long>(referencia.ano));
    // Sem categoria, sem parcelas e sem vínculo com conta fixa.
    LancamentoIn l;
    l.tipo = "transferencia";
    l.conta_id = conta_id;
    l.conta_destino_id = cartao_id;
    l.descricao = std::string("Pagamento da fatura ") + mes_ano;
    l.valor = valor;
    l.data = std::move(data);
    // This reference, not the date, ties the transfer to its invoice: a payment dated in April can
    // settle March.
    l.fatura_ref = escrever_referencia(referencia);
    return l;
}

Resultado<Nulo> fatura_pagar(AppState& estado, int64_t usuario, PagamentoIn p) {
    auto mes = ler_referencia(p.referencia);
    if (!mes) return std::unexpected(mes.error());
    return lancamento_criar(estado, usuario,
                            lancamento_do_pagamento(p.cartao_id, p.conta_id, *mes, p.valor,
                                                    std::move(p.data)));
}
