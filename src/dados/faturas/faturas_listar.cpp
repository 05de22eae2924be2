#include <map>

#include "dados/contas/conta_busca.hpp"
#include "dados/faturas/fatura_regras.hpp"
#include "dados/faturas/faturas.hpp"
#include "lib/percorrer.hpp"

namespace {

struct Somas {
    int64_t total = 0;
    int64_t pago = 0;
};

using SomasPorReferencia = std::map<std::string, Somas>;

// Soma agrupada por referência (coluna 0 a referência, coluna 1 a soma) no membro dado.
Resultado<void> acumular(const Banco& banco, const char* sql, int64_t cartao,
                         SomasPorReferencia& somas, int64_t Somas::*membro) {
    Comando c(banco, sql);
    c.bind(1, cartao);
    return percorrer(c, [&](const Comando& l) { somas[l.texto(0)].*membro += l.inteiro(1); });
}

}  // namespace

Resultado<std::vector<Fatura>> faturas_listar(AppState& estado, int64_t usuario, int64_t cartao) {
    Data hoje = ler_data(estado.hoje()).value();
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    const Banco& banco = **db;

    auto conta = buscar_conta(banco, usuario, cartao);
    if (!conta) return std::unexpected(conta.error());
    if (conta->tipo != "cartao") return falha(mensagem_nao_e_cartao);

    SomasPorReferencia somas;
    auto compras = acumular(banco, sql_compras_por_fatura, cartao, somas, &Somas::total);
    if (!compras) return std::unexpected(compras.error());
    auto pagamentos = acumular(banco, sql_pagamentos_por_fatura, cartao, somas, &Somas::pago);
    if (!pagamentos) return std::unexpected(pagamentos.error());
    somas.try_emplace(
        escrever_referencia(atribuir_fatura(hoje, conta->fechamento(), conta->vencimento())));

    std::vector<Fatura> faturas;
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
