/*
 * Validates the lines of an import request and derives what later steps need from them: date,
 * unsigned amount, instalment, purchase name and payment flag. The first bad line fails the whole
 * request, and the result keeps the request's order.
 */
#include "dados/importacao/linha_tipada.hpp"

#include "dados/importacao/palavras.hpp"
#include "dados/lancamentos/lancamento_regras.hpp"
#include "dados/lancamentos/parcelas.hpp"
#include "dados/valores.hpp"
#include "lib/limites.hpp"

namespace {

Resultado<LinhaTipada> tipar(const LinhaAImportar& l, bool cartao) {
    if (auto t = conferir_tamanho(l.id_externo, limite_descricao,
                                  "O código de uma linha do extrato");
        !t)
        return std::unexpected(t.error());
    if (l.valor < -valor_maximo || l.valor > valor_maximo) return falha(mensagem_valor_alto);
    if (l.valor == 0) return falha(mensagem_valor_invalido);
    auto data = ler_data_lancamento(l.data);
    if (!data) return std::unexpected(data.error());
    LinhaTipada t;
    // Borrowed pointer: the caller's vector must outlive the result and must not reallocate.
    t.linha = &l;
    t.data = *data;
    // The range test above rules out the one integer whose negation overflows.
    t.centavos = l.valor < 0 ? -l.valor : l.valor;
    if (l.parcela) {
        auto [n, m] = std::pair{l.parcela->numero, l.parcela->total};
        if (n < 1 || n > m || m < 2 || m > maximo_parcelas)
            return falha("Parcela inválida numa linha do extrato: " + std::to_string(n) + "/" +
                         std::to_string(m) + ".");
        // The last instalment must still have a four-digit year: 3/10 in May 2024 ends 7 months
        // later, in December 2024.
        if (somar_meses(*data, m - n).ano > 9999) return falha(mensagem_alem_de_9999);
    }
    // On other accounts or on inflows the instalment is checked but dropped, so compra keeps the
    // whole description.
    if (cartao && l.parcela && l.valor < 0) t.parcela = ParcelaExtrato{*l.parcela};
    t.compra = t.parcela ? separar_parcela(l.descricao, *data).compra : l.descricao;
    t.pagamento = cartao && l.valor > 0 && e_pagamento_de_fatura(l.descricao);
    return t;
}

}  // namespace

Resultado<std::vector<LinhaTipada>> tipar_linhas(const std::vector<LinhaAImportar>& linhas,
                                                 bool cartao) {
    std::vector<LinhaTipada> r;
    r.reserve(linhas.size());
    for (const auto& l : linhas) {
        auto t = tipar(l, cartao);
        if (!t) return std::unexpected(t.error());
        r.push_back(std::move(*t));
    }
    return r;
}
