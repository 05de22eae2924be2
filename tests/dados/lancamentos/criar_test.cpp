/*
 * Covers the creation of entries: how a purchase is split into installments, how dates and card
 * invoices are derived, which input is refused and in what order, and the link to a recurring
 * bill. Each case starts from the valid purchase built by compra, changes a few fields, and goes
 * through criar when it should be stored or erro when a message is expected. The stored result is
 * then read back with coluna, one column across the installments, or tudo, whole rows. Tables of
 * cases share one database, so they either empty lancamentos between cases or compare with what
 * was there before.
 */
#include <regex>

#include "apoio/lancamentos.hpp"
#include "apoio/texto.hpp"
#include "lib/texto.hpp"

namespace {

class CriarLancamento : public TesteLancamentos {
  protected:
    // update replaces top-level keys and adds new ones, so a case states only what differs. A null
    // is stored as null instead of removing the key, which keeps "parcelas null" distinct from
    // "parcelas ausente".
    Json compra(const Json& ajustes) {
        Json l = {{"tipo", "saida"},
                  {"conta_id", banco},
                  {"descricao", "Compra"},
                  {"valor", 1000},
                  {"data", "2026-03-10"}};
        l.update(ajustes);
        return l;
    }
};

// The remainder goes to the start: 1000 in 3 gives 334, 333, 333. Dates count from the original
// day, so January 31 goes to February 28 and back to March 31. On a card, a purchase on the
// closing day falls in the next cycle, and a due day before the closing day adds another month:
// closing 25 and due 5, March 25 lands in 2026-05.
TEST_F(CriarLancamento, ParcelasDatasEFaturas) {
    int64_t cartao_25_5 = conta("Cartão 25/5", "cartao", 25, 5);
    // The closing day is not shortened with the month: February 28 is still before 31 and goes to
    // 2026-03, while March 31 reaches it and goes to 2026-05.
    int64_t cartao_31_10 = conta("Cartão 31/10", "cartao", 31, 10);
    // Without days the card behaves as closing on 1 and due on 10, so March 1 is already in the
    // next cycle and gives 2026-04.
    int64_t cartao_sem_dias = conta("Cartão sem dias", "cartao");
    int64_t alimentacao = categoria("Alimentação");
    Json nulos3 = {nullptr, nullptr, nullptr};
    struct Caso {
        const char* nome;
        Json ajustes;
        // Only the columns listed here are compared, so each case names just what it is about.
        Json esperado;  // coluna -> valores gravados, na ordem das parcelas
    } casos[] = {
        {"1000 em 3",
         {{"parcelas", 3}},
         {{"valor", {334, 333, 333}},
          {"data", {"2026-03-10", "2026-04-10", "2026-05-10"}},
          {"fatura_ref", nulos3}}},
        {"1000 em 1", {{"parcelas", 1}}, {{"valor", {1000}}}},
        {"dia 31 limitado e de volta",
         {{"parcelas", 3}, {"data", "2026-01-31"}},
         {{"data", {"2026-01-31", "2026-02-28", "2026-03-31"}}}},
        {"valor máximo até dezembro de 9999",
         {{"parcelas", 2}, {"data", "9999-11-30"}, {"valor", 1'000'000'000'000}},
         {{"valor", {500'000'000'000, 500'000'000'000}}, {"data", {"9999-11-30", "9999-12-30"}}}},
        {"parcelas 0", {{"parcelas", 0}}, {{"parcela_total", {1}}}},
        {"parcelas null", {{"parcelas", nullptr}}, {{"parcela_total", {1}}}},
        {"parcelas ausente", Json::object(), {{"parcela_total", {1}}}},
        {"fecha 25 vence 5 no dia do fechamento",
         {{"conta_id", cartao_25_5}, {"data", "2026-03-25"}, {"parcelas", 2}},
         {{"fatura_ref", {"2026-05", "2026-06"}}, {"data", {"2026-03-25", "2026-04-25"}}}},
        {"referência enviada é regravada",
         {{"conta_id", cartao_25_5},
          {"data", "2026-03-25"},
          {"parcelas", 2},
          {"fatura_ref", "2026-4"}},
         {{"fatura_ref", {"2026-04", "2026-05"}}}},
        {"fecha 31 em fevereiro",
         {{"conta_id", cartao_31_10}, {"data", "2026-02-28"}},
         {{"fatura_ref", {"2026-03"}}}},
        {"fecha 31 no dia 31",
         {{"conta_id", cartao_31_10}, {"data", "2026-03-31"}},
         {{"fatura_ref", {"2026-05"}}}},
        {"cartão sem dias vale 1 e 10",
         {{"conta_id", cartao_sem_dias}, {"data", "2026-03-01"}},
         {{"fatura_ref", {"2026-04"}}}},
        {"referência inválida ignorada fora do cartão",
         {{"fatura_ref", "2026-13"}},
         {{"fatura_ref", {nullptr}}}},
        {"estorno no cartão entra na fatura",
         {{"tipo", "entrada"}, {"conta_id", cartao_1_10}},
         {{"fatura_ref", {"2026-04"}}}},
        {"transferência para cartão leva o mês da data",
         {{"tipo", "transferencia"},
          {"conta_destino_id", cartao_1_10},
          {"data", "2026-03-28"},
          {"categoria_id", alimentacao}},
         {{"fatura_ref", {"2026-03"}},
          {"conta_destino_id", {cartao_1_10}},
          {"categoria_id", {nullptr}}}},
        {"transferência do cartão para o banco",
         {{"tipo", "transferencia"}, {"conta_id", cartao_1_10}, {"conta_destino_id", banco}},
         {{"fatura_ref", {nullptr}}}},
        {"saída ignora destino sem procurá-lo",
         {{"conta_destino_id", 999}, {"categoria_id", alimentacao}},
         {{"conta_destino_id", {nullptr}}, {"categoria_id", {alimentacao}}}},
        {"descrição aparada", {{"descricao", " \t Mercado\u00a0\n"}}, {{"descricao", {"Mercado"}}}},
        {"parcelas no banco sem fatura",
         {{"parcelas", 2}, {"valor", 30000}},
         {{"fatura_ref", {nullptr, nullptr}}, {"valor", {15000, 15000}}}},
    };
    std::regex grupo_valido("[0-9a-f]{16}");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Without this, coluna and tudo would also bring the installments of earlier cases. The
        // accounts are kept, since the cases hold their ids.
        executar(*estado, "DELETE FROM lancamentos");
        criar(compra(c.ajustes));
        for (const auto& [col, valores] : c.esperado.items())
            EXPECT_EQ(coluna(col), valores) << col;
        // Em todo caso: parcelas numeradas de 1 a n, um só grupo quando n > 1, nenhum quando 1.
        auto linhas = tudo();
        // The number of rows is the reference: parcela_total has to agree with what was really
        // stored, not with what was requested.
        int64_t n = static_cast<int64_t>(linhas.size());
        for (int64_t j = 0; j < n; ++j) {
            const auto& l = linhas[static_cast<std::size_t>(j)];
            EXPECT_EQ(l["parcela_num"], j + 1);
            EXPECT_EQ(l["parcela_total"], n);
            EXPECT_EQ(l["usuario_id"], usuario);
            if (n == 1)
                EXPECT_TRUE(l["grupo"].is_null());
            else
                EXPECT_TRUE(std::regex_match(l["grupo"].get<std::string>(), grupo_valido))
                    << l["grupo"];
            // Comparing with the first row catches installments that each have a valid group, but
            // not the same one.
            EXPECT_EQ(l["grupo"], linhas[0]["grupo"]);
        }
    }
}

// The excess is cut to 120 without an error. Counting 119 months from the first installment takes
// the date from 2026-03-10 to 2036-02-10 and the invoice from 2026-04 to 2036-03.
TEST_F(CriarLancamento, QuinhentasParcelasViramCentoEVinte) {
    criar(compra({{"parcelas", 500}, {"valor", 120000}, {"conta_id", cartao_1_10}}));
    auto refs = coluna("fatura_ref");
    ASSERT_EQ(refs.size(), 120u);
    EXPECT_EQ(refs.front(), "2026-04");
    EXPECT_EQ(refs.back(), "2036-03");
    EXPECT_EQ(coluna("data").back(), "2036-02-10");
    EXPECT_NE(coluna("grupo").front(), nullptr);
}

// Two identical purchases, so the group cannot come from their content. Rows 0 and 1 belong to the
// first and row 2 starts the second.
TEST_F(CriarLancamento, GruposDistintosPorCompra) {
    criar(compra({{"parcelas", 2}}));
    criar(compra({{"parcelas", 2}}));
    auto g = coluna("grupo");
    EXPECT_EQ(g[0], g[1]);
    EXPECT_NE(g[1], g[2]);
}

// Several cases carry more than one error, and the message shows which check comes first: value,
// type, date, then account. The year limit applies to invoices as well as dates: reference 9999-11
// in 3 installments would reach January of 10000 although the purchase is from 2026. Five centavos
// in 10 installments leave some share at zero, and there the refusal comes from the table's own
// CHECK.
TEST_F(CriarLancamento, RecusasNaOrdemSemGravarNada) {
    int64_t bia = criar_usuario("bia");
    // Gets the same message as the nonexistent account 999, so the answer does not reveal that it
    // belongs to someone else.
    int64_t alheia = conta("Alheia", "banco", {}, {}, bia);
    struct Caso {
        Json ajustes;
        const char* mensagem;
    } casos[] = {
        {{{"valor", 0}, {"tipo", "pix"}, {"data", "ontem"}}, "Informe um valor maior que zero."},
        {{{"valor", -5}}, "Informe um valor maior que zero."},
        {{{"valor", 1'000'000'000'001}, {"tipo", "pix"}}, "O valor máximo é R$ 10.000.000.000,00."},
        {{{"valor", int64_t{1} << 62}}, "O valor máximo é R$ 10.000.000.000,00."},
        {{{"tipo", "Saida"}, {"data", "ontem"}, {"conta_id", 999}}, "Tipo de lançamento inválido."},
        // A data recusada aparece como a pessoa a lê, DD/MM/AAAA.
        {{{"data", "2026-02-29"}, {"conta_id", 999}}, "Data inválida: 29/02/2026"},
        {{{"data", "2026-3-10"}}, "Data inválida: 10/3/2026"},
        {{{"data", "22026-03-10"}}, "Data inválida: 10/03/22026"},
        {{{"data", "2026-03-1x"}}, "Data inválida: 2026-03-1x"},
        {{{"conta_id", 999}}, "Conta não encontrada."},
        {{{"conta_id", alheia}}, "Conta não encontrada."},
        {{{"tipo", "transferencia"}}, "Escolha a conta de destino."},
        {{{"tipo", "transferencia"}, {"conta_destino_id", banco}},
         "A conta de destino precisa ser diferente da de origem."},
        {{{"tipo", "transferencia"}, {"conta_destino_id", alheia}}, "Conta não encontrada."},
        {{{"conta_id", cartao_1_10}, {"fatura_ref", "2026-13"}}, "Referência de fatura inválida."},
        {{{"tipo", "transferencia"}, {"conta_destino_id", cartao_1_10}, {"fatura_ref", "marco"}},
         "Referência de fatura inválida."},
        {{{"recorrencia_id", 1}, {"recorrencia_ref", "2026-00"}}, "Referência de fatura inválida."},
        {{{"conta_id", cartao_1_10}, {"fatura_ref", "2147483647-12"}},
         "Referência de fatura inválida."},
        {{{"data", "9999-12-01"}, {"parcelas", 120}}, "As parcelas não podem passar do ano 9999."},
        {{{"conta_id", cartao_1_10}, {"data", "9999-12-20"}},
         "As parcelas não podem passar do ano 9999."},
        {{{"conta_id", cartao_1_10}, {"fatura_ref", "9999-11"}, {"parcelas", 3}},
         "As parcelas não podem passar do ano 9999."},
        {{{"valor", 5}, {"parcelas", 10}}, "CHECK constraint failed: valor > 0"},
        {{{"categoria_id", 99999}}, "Categoria não encontrada."},
        {{{"categoria_id", categoria("Lazer", bia)}, {"conta_id", cartao_1_10}, {"parcelas", 3}},
         "Categoria não encontrada."},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(erro("lancamento_criar", {{"l", compra(c.ajustes)}}), c.mensagem) << c.ajustes;
        // Also covers failures in the middle of the installments: nothing from a refused purchase
        // may remain. As the table stays empty, the cases need no cleaning between them.
        EXPECT_EQ(tudo(), Json::array()) << c.ajustes;
    }
    // Kept for the end because the session stays closed. The zero value shows that the session is
    // checked before the purchase.
    ASSERT_TRUE(definir_usuario(*estado, std::nullopt));
    EXPECT_EQ(erro("lancamento_criar", {{"l", compra({{"valor", 0}})}}),
              "Sessão expirada. Entre novamente.");
}

// The limit counts characters, not bytes, and only after trimming: 300 "é" take 600 bytes in UTF-8
// and pass even with spaces around them. The length is checked after the date and before the
// account, as the last two cases show.
TEST_F(CriarLancamento, DescricaoDeAteTrezentosCaracteres) {
    struct Caso {
        std::string descricao;
        Json ajustes;
        const char* mensagem;  // nullptr: aceita
    } casos[] = {
        {vezes("a", 300), Json::object(), nullptr},
        {" \u00a0" + vezes("é", 300) + "\t", {{"parcelas", 2}}, nullptr},
        {vezes("a", 301), Json::object(), "A descrição pode ter no máximo 300 caracteres."},
        {vezes("é", 301), {{"conta_id", 999}}, "A descrição pode ter no máximo 300 caracteres."},
        {vezes("é", 301), {{"data", "ontem"}}, "Data inválida: ontem"},
    };
    for (const auto& c : casos) {
        // Accepted cases leave their rows behind, so a refusal is compared with this snapshot and
        // not with an empty table.
        auto antes = tudo();
        auto l = compra(c.ajustes);
        l["descricao"] = c.descricao;
        if (!c.mensagem) {
            criar(l);
            // With two installments the last row is enough, since both come from this same
            // purchase.
            EXPECT_EQ(coluna("descricao").back(), aparar(c.descricao));
            continue;
        }
        EXPECT_EQ(erro("lancamento_criar", {{"l", l}}), c.mensagem) << c.ajustes;
        EXPECT_EQ(tudo(), antes) << c.ajustes;
    }
}

// The link is stored only when the recurring bill belongs to the user and the reference month came
// along. Otherwise both columns are null and the purchase is still saved, without an error.
TEST_F(CriarLancamento, VinculoComContaFixa) {
    int64_t minha = gravar_recorrencia(*estado, usuario, banco);
    // Uses the main user's own account, so the owner is the only thing that sets it apart from
    // minha.
    int64_t alheia = gravar_recorrencia(*estado, criar_usuario("bia"), banco);
    struct Caso {
        Json ajustes;
        Json id, ref;
    } casos[] = {
        // Gravada na forma YYYY-MM para que a listagem do mês a encontre.
        {{{"recorrencia_id", minha}, {"recorrencia_ref", "2026-4"}}, minha, "2026-04"},
        {{{"recorrencia_id", minha}, {"recorrencia_ref", "2026-04"}, {"parcelas", 2}},
         {minha, minha},
         {"2026-04", "2026-04"}},
        {{{"recorrencia_id", alheia}, {"recorrencia_ref", "2026-04"}}, nullptr, nullptr},
        {{{"recorrencia_id", minha}}, nullptr, nullptr},
        {{{"recorrencia_ref", "2026-04"}}, nullptr, nullptr},
    };
    for (const auto& c : casos) {
        executar(*estado, "DELETE FROM lancamentos");
        criar(compra(c.ajustes));
        // coluna returns a list even for one row, so a single id or a null is wrapped before
        // comparing.
        auto como_coluna = [](const Json& v) { return v.is_array() ? v : Json::array({v}); };
        EXPECT_EQ(coluna("recorrencia_id"), como_coluna(c.id)) << c.ajustes;
        EXPECT_EQ(coluna("recorrencia_ref"), como_coluna(c.ref)) << c.ajustes;
    }
}

}  // namespace
