/*
 * Builds a card's invoice list from its sums per reference. It first confirms that the account is
 * the user's and is a card, then reads the sums, makes sure the current invoice is among them, and
 * derives dates and status for each.
 */
#include "dados/faturas/faturas_listar.hpp"

#include "dados/contas/conta_busca.hpp"
#include "dados/faturas/somas_faturas.hpp"

Resultado<std::vector<Fatura>> faturas_listar(AppState& estado, int64_t usuario, int64_t cartao) {
    Data hoje = ler_data(estado.hoje()).value();
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    const Banco& banco = **db;

    // somas_das_faturas filters by card alone, so this lookup is what ties the request to the user
    // and must come before it.
    auto conta = buscar_conta(banco, usuario, cartao);
    if (!conta) return std::unexpected(conta.error());
    if (conta->tipo != "cartao") return falha(mensagem_nao_e_cartao);

    auto lidas = somas_das_faturas(banco, cartao);
    if (!lidas) return std::unexpected(lidas.error());
    SomasPorReferencia& somas = *lidas;
    // Adds zero sums only when the current reference is missing; existing sums stay untouched.
    somas.try_emplace(
        escrever_referencia(atribuir_fatura(hoje, conta->fechamento(), conta->vencimento())));

    std::vector<Fatura> faturas;
    // The map ascends by "AAAA-MM", where text order is date order, so walking it backwards gives
    // the newest first.
    for (auto it = somas.rbegin(); it != somas.rend(); ++it) {
        const auto& [referencia, soma] = *it;
        auto mes = ler_referencia(referencia);
        if (!mes) return std::unexpected(mes.error());
        auto datas = datas_fatura(*mes, conta->fechamento(), conta->vencimento());
        faturas.push_back({referencia, soma.total, soma.pago, escrever_data(datas.fechamento),
                           escrever_data(datas.vencimento),
                           status_fatura(soma.total, soma.pago, hoje, datas)});
    }
    return faturas;
}
