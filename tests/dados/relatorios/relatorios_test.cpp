/*
 * Checks the period reports: totals, sums by category and the flow of a year. Entries are written
 * directly by movimento, and the results are read through the rel_ commands, as the application
 * would ask for them. The tests place entries just outside a period, and transfers inside it, to
 * prove that neither is counted.
 */
#include "apoio/lancamentos.hpp"

namespace {

class Relatorios : public TesteLancamentos {
  protected:
    // A transfer also gets the card as its destination; the other types go without one. Leaving
    // the category out stores an uncategorised entry.
    void movimento(const char* tipo, int64_t valor, const char* data,
                   std::optional<int64_t> categoria = std::nullopt) {
        bool transferencia = std::string(tipo) == "transferencia";
        gravar_lancamento(*estado, usuario,
                          {.tipo = tipo,
                           .conta = banco,
                           .valor = valor,
                           .data = data,
                           .destino = transferencia ? std::optional(cartao_1_10) : std::nullopt,
                           .categoria = categoria});
    }
    Json totais(const char* inicio, const char* fim) {
        return ok("rel_totais", {{"inicio", inicio}, {"fim", fim}});
    }
    // The period is fixed to March 2026, so an entry dated in April must stay out of the result.
    Json categorias(const char* tipo) {
        return ok("rel_categorias",
                  {{"inicio", "2026-03-01"}, {"fim", "2026-03-31"}, {"tipo", tipo}});
    }
};

// Each amount uses its own digit and decimal place where it can, so a wrong total names the entry
// that leaked: saidas of 21 would mean February 28 was counted, 27 the entry of bia.
TEST_F(Relatorios, PeriodoIncluiAsDuasPontas) {
    movimento("saida", 1, "2026-02-28");
    movimento("saida", 20, "2026-03-01");
    movimento("entrada", 300, "2026-03-31");
    movimento("entrada", 4000, "2026-04-01");
    movimento("transferencia", 50000, "2026-03-15");
    // Uses the same account but another user, so the report has to filter by user.
    gravar_lancamento(*estado, criar_usuario("bia"),
                      {.tipo = "saida", .conta = banco, .valor = 7, .data = "2026-03-10"});
    EXPECT_EQ(totais("2026-03-01", "2026-03-31").dump(), R"({"entradas":300,"saidas":20})");
    // A period without entries gives zeros, not nulls.
    EXPECT_EQ(totais("2027-01-01", "2027-12-31").dump(), R"({"entradas":0,"saidas":0})");
}

// Moving money between accounts is neither income nor spending: totals are zero, the category
// lists are empty and every month of the flow is zero.
TEST_F(Relatorios, SoTransferenciasDaoZero) {
    movimento("transferencia", 50000, "2026-03-15");
    EXPECT_EQ(totais("2026-03-01", "2026-03-31").dump(), R"({"entradas":0,"saidas":0})");
    EXPECT_TRUE(categorias("saida").empty());
    EXPECT_TRUE(categorias("entrada").empty());
    for (const auto& m : ok("rel_fluxo_anual", {{"ano", 2026}})) {
        EXPECT_EQ(m["entradas"], 0);
        EXPECT_EQ(m["saidas"], 0);
    }
}

TEST_F(Relatorios, CategoriasDoMaiorParaOMenorESemCategoria) {
    int64_t mercado = categoria("Alimentação");
    int64_t casa = categoria("Moradia");
    int64_t apagada = categoria("Lazer");
    int64_t salario = categoria("Salário");
    movimento("saida", 1000, "2026-03-02", mercado);
    movimento("saida", 2500, "2026-03-03", mercado);
    movimento("saida", 9000, "2026-03-04", casa);
    movimento("saida", 200, "2026-03-05");
    movimento("saida", 300, "2026-03-06", apagada);
    movimento("entrada", 50000, "2026-03-05", salario);
    movimento("saida", 99999, "2026-04-01", mercado);
    // Must run after the entries are written. The 300 from Lazer then joins the 200 that never had
    // a category, giving "Sem categoria" a total of 500 over 2 entries.
    executar(*estado, "DELETE FROM categorias WHERE nome = 'Lazer'");

    auto saidas = categorias("saida");
    // Ordered by total, largest first: 9000, then 1000 + 2500 = 3500, then 500. The April 99999
    // would put Alimentação on top if it were counted.
    EXPECT_EQ(saidas.dump(), Json::array({{{"categoria_id", casa},
                                           {"nome", "Moradia"},
                                           {"cor", "#f97316"},
                                           {"total", 9000},
                                           {"quantidade", 1}},
                                          {{"categoria_id", mercado},
                                           {"nome", "Alimentação"},
                                           {"cor", "#ef4444"},
                                           {"total", 3500},
                                           {"quantidade", 2}},
                                          {{"categoria_id", nullptr},
                                           {"nome", "Sem categoria"},
                                           {"cor", "#94a3b8"},
                                           {"total", 500},
                                           {"quantidade", 2}}})
                                 .dump());
    auto entradas = categorias("entrada");
    ASSERT_EQ(entradas.size(), 1u);
    EXPECT_EQ(entradas[0]["total"], 50000);
}

// The year always has twelve rows, with zeros for idle months. January 1 and December 31 are
// inside, the days next to them in 2025 and 2027 are outside, and the June transfer leaves its
// month at zero.
TEST_F(Relatorios, FluxoAnualSempreDozeMeses) {
    movimento("entrada", 100, "2026-01-01");
    movimento("saida", 40, "2026-01-20");
    movimento("saida", 7, "2026-12-31");
    movimento("transferencia", 999, "2026-06-10");
    movimento("saida", 5000, "2025-12-31");
    movimento("entrada", 5000, "2027-01-01");
    auto fluxo = ok("rel_fluxo_anual", {{"ano", 2026}});
    ASSERT_EQ(fluxo.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        int64_t entradas = i == 0 ? 100 : 0;
        int64_t saidas = i == 0 ? 40 : i == 11 ? 7 : 0;
        EXPECT_EQ(fluxo[i].dump(),
                  Json({{"mes", i + 1}, {"entradas", entradas}, {"saidas", saidas}}).dump());
    }
    auto vazio = ok("rel_fluxo_anual", {{"ano", 1999}});
    ASSERT_EQ(vazio.size(), 12u);
    EXPECT_EQ(vazio[11].dump(), R"({"mes":12,"entradas":0,"saidas":0})");
    // 3000000000 is above 2147483647, the largest signed 32-bit value, and is refused as an
    // argument. rfind from position 0 returning 0 means "starts with", so the rest of the message
    // is left open.
    EXPECT_EQ(erro("rel_fluxo_anual", {{"ano", 3000000000ll}}).rfind("invalid args `ano`", 0), 0u);
}

}  // namespace
