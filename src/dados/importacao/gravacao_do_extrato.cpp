/*
 * Writes each classified row to the database: a repeated one may only lend its id or value to an
 * existing entry, a payment becomes an entry from the chosen account, and a new one is inserted,
 * with its later instalments if it has any. The statements are prepared once and rebound for each
 * row, and the counters build up in one result. The first failure returns at once, leaving earlier
 * writes to the caller's transaction.
 */
#include "dados/importacao/gravacao_do_extrato.hpp"

#include "dados/faturas/fatura_pagar.hpp"
#include "dados/lancamentos/lancamento_preparar.hpp"
#include "lib/sistema/aleatorio.hpp"

int64_t lancamentos_da_linha(const LinhaTipada& t, const Classificacao& c) {
    if (!t.parcela) return 1;
    // If instalment 5 is already there and this row is 3, two are written: 3 and 4.
    if (c.grupo) return c.primeira_lancada - t.parcela->numero;
    // A new 3 of 10 writes 10 - 3 + 1 = 8 entries, its own included.
    return t.parcela->total - t.parcela->numero + 1;
}

CacheDaGravacao::CacheDaGravacao(const Banco& banco) : banco_(banco) {
    Comando c(banco, "PRAGMA cache_size");
    // If the read fails, the default in `antes_` is what the destructor restores. In SQLite a
    // negative cache size is in KiB, so -32768 below means 32 MiB.
    if (auto r = c.passo(); r && *r) antes_ = c.inteiro(0);
    (void)banco.executar("PRAGMA cache_size = -32768");
}

CacheDaGravacao::~CacheDaGravacao() {
    (void)banco_.executar(("PRAGMA cache_size = " + std::to_string(antes_)).c_str());
}

GravacaoDoExtrato::GravacaoDoExtrato(const Banco& banco, int64_t usuario,
                                     const PedidoImportacao& pedido, const ContaBuscada& conta,
                                     std::optional<Mes> fatura, Classificador& classificador)
    : banco_(banco),
      usuario_(usuario),
      pedido_(pedido),
      conta_(conta),
      fatura_(fatura),
      classificador_(classificador),
      insercao_(banco),
      marcacao_(banco, "UPDATE lancamentos SET id_externo = ?1 WHERE id = ?2"),
      valor_(banco, "UPDATE lancamentos SET valor = ?1 WHERE id = ?2") {}

Resultado<void> GravacaoDoExtrato::marcar(int64_t lancamento, const std::string& id) {
    marcacao_.reiniciar().bind(1, id).bind(2, lancamento);
    return marcacao_.executar();
}

// Vale o valor do banco na parcela achada; quando a primeira vista levava o centavo da divisão,
// as outras ainda não vistas ficam com o valor simples.
Resultado<void> GravacaoDoExtrato::acertar_centavo(const LinhaTipada& t, const Classificacao& c) {
    valor_.reiniciar().bind(1, t.centavos).bind(2, *c.lancamento_id);
    if (auto r = valor_.executar(); !r) return r;
    // Only a lower bank value spreads. If 3334 was stored and the bank says 3333, the unmatched
    // instalments still at 3334 drop to 3333 as well; a higher value changes this entry alone.
    if (t.centavos > *c.valor_antes) return {};
    for (auto* p : classificador_.parcelas().livres_do_grupo(*c.grupo)) {
        if (p->valor != *c.valor_antes) continue;
        valor_.reiniciar().bind(1, t.centavos).bind(2, p->id);
        if (auto r = valor_.executar(); !r) return r;
        // Keeps the instalment in memory equal to its row, since later statement rows are compared
        // with it.
        p->valor = t.centavos;
    }
    return {};
}

Resultado<void> GravacaoDoExtrato::lancar(const LinhaTipada& t, const Classificacao& c) {
    LancamentoIn in;
    in.tipo = t.entrada() ? "entrada" : "saida";
    in.conta_id = pedido_.conta_id;
    in.categoria_id = t.linha->categoria_id;
    in.descricao = t.compra;
    in.valor = t.centavos;
    in.data = t.linha->data;
    // The bill worked out for this instalment comes before the one of the whole import.
    if (auto f = c.fatura ? c.fatura : fatura_) in.fatura_ref = escrever_referencia(*f);
    auto novo = preparar_lancamento(banco_, usuario_, in, conta_);
    if (!novo) return std::unexpected(novo.error());
    std::optional<std::string> grupo;
    auto n = lancamentos_da_linha(t, c);
    if (t.parcela) {
        novo->valores.assign(static_cast<std::size_t>(n), t.centavos);
        novo->parcela_inicial = t.parcela->numero;
        novo->parcela_total = t.parcela->total;
        // Joining the existing group keeps the purchase in one piece; a fresh random one starts a
        // new purchase.
        grupo = c.grupo ? *c.grupo : hex_aleatorio(8);
    }
    auto ids = insercao_.inserir(*novo, grupo);
    if (!ids) return std::unexpected(ids.error());
    // O id do extrato vai só na linha que o extrato trouxe: a primeira gravada.
    if (auto m = marcar(ids->front(), t.linha->id_externo); !m) return m;
    // Makes the entries just written known to the classifier, so a later row of the same statement
    // can match them instead of creating them again. Each instalment falls one month after the
    // previous: if the first is in March, j = 2 is in May.
    if (t.parcela)
        for (std::size_t j = 0; j < ids->size(); ++j)
            classificador_.parcelas().acrescentar(
                t.compra, t.parcela->total,
                {(*ids)[j], *grupo, t.parcela->numero + static_cast<int64_t>(j), t.centavos,
                 j == 0,
                 novo->fatura.transform([j](Mes m) {
                     return somar_meses(m, static_cast<int64_t>(j));
                 })});
    ++r_.criados;
    // For the 3 of 10 above, one is counted as created and seven as future.
    r_.parcelas_futuras += n - 1;
    return {};
}

Resultado<void> GravacaoDoExtrato::lancar_pagamento(const LinhaTipada& t) {
    auto paga = classificador_.fatura_paga();
    // Without a paying account or a known earlier bill there is nothing to post against, so the
    // row is counted as ignored and the import goes on.
    if (!pedido_.conta_pagamento_id || !paga) {
        ++r_.ignorados;
        return {};
    }
    auto in = lancamento_do_pagamento(pedido_.conta_id, *pedido_.conta_pagamento_id, *paga,
                                      t.centavos, t.linha->data);
    auto novo = preparar_lancamento(banco_, usuario_, in);
    if (!novo) return std::unexpected(novo.error());
    if (auto ids = insercao_.inserir(*novo, std::nullopt); !ids)
        return std::unexpected(ids.error());
    ++r_.criados;
    return {};
}

Resultado<void> GravacaoDoExtrato::gravar(const LinhaTipada& t, const Classificacao& c) {
    switch (c.situacao) {
        case Classificacao::Situacao::repetida:
            ++r_.repetidos;
            // O digitado à mão passa a ser desta linha: outra linha igual não o reclama mais.
            if (c.reclamado)
                if (auto m = marcar(*c.lancamento_id, t.linha->id_externo); !m) return m;
            // Runs after the marking, so an entry can receive both the statement's id and the
            // bank's value.
            if (c.valor_antes) return acertar_centavo(t, c);
            return {};
        case Classificacao::Situacao::pagamento:
            return lancar_pagamento(t);
        case Classificacao::Situacao::nova:
            break;
    }
    return lancar(t, c);
}
