#include "dados/faturas/fatura_pagar.hpp"

#include <cstdio>

#include "dados/lancamentos/lancamento_criar.hpp"
#include "dados/meses.hpp"

Resultado<void> PagamentoIn::conferir(const PagamentoIn& p) {
    if (auto mes = ler_referencia(p.referencia); !mes) return std::unexpected(mes.error());
    return {};
}

Resultado<Nulo> fatura_pagar(AppState& estado, int64_t usuario, PagamentoIn p) {
    auto mes = ler_referencia(p.referencia);
    if (!mes) return std::unexpected(mes.error());
    char mes_ano[48];
    std::snprintf(mes_ano, sizeof mes_ano, "%02d/%lld", mes->mes, static_cast<long long>(mes->ano));
    // Sem categoria, sem parcelas e sem vínculo com conta fixa.
    LancamentoIn l;
    l.tipo = "transferencia";
    l.conta_id = p.conta_id;
    l.conta_destino_id = p.cartao_id;
    l.descricao = std::string("Pagamento da fatura ") + mes_ano;
    l.valor = p.valor;
    l.data = std::move(p.data);
    l.fatura_ref = std::move(p.referencia);
    return lancamento_criar(estado, usuario, l);
}
