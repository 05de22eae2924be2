/*
 * Checks the listing of ledger entries: which rows each filter lets through, in what order, and
 * which fields a row carries. SetUp writes seven entries for the main user and one for a second
 * user, whose row must not turn up in any result. Most checks go through descricoes, which reduces
 * the listing to its descriptions, so the texts in SetUp have to stay distinct. The remaining
 * tests compare whole rows, list an instalment purchase and cover a user without entries and a
 * closed session.
 */
#include "apoio/lancamentos.hpp"

namespace {

class ListarLancamentos : public TesteLancamentos {
  protected:
    void SetUp() override {
        TesteLancamentos::SetUp();
        alimentacao = categoria("Alimentação");
        // Every row is worth 1500, so value never tells rows apart. An omitted extra is a JSON
        // null, which update would reject with an exception, hence the is_object check before
        // merging.
        auto lanc = [&](const char* tipo, int64_t conta, const char* descricao, const char* data,
                        Json extra = {}) {
            Json l = {{"tipo", tipo},
                      {"conta_id", conta},
                      {"descricao", descricao},
                      {"valor", 1500},
                      {"data", data}};
            if (extra.is_object()) l.update(extra);
            criar(l);
        };
        lanc("saida", banco, "Supermercado", "2026-03-10", {{"categoria_id", alimentacao}});
        lanc("saida", carteira, "MERCADO central", "2026-03-10");
        lanc("entrada", banco, "Salário", "2026-03-05");
        lanc("transferencia", banco, "Para a carteira", "2026-03-20",
             {{"conta_destino_id", carteira}});
        lanc("saida", banco, "Desconto 50% loja", "2026-02-28");
        lanc("saida", banco, "Conta 500 luz", "2026-04-01");
        lanc("saida", banco, "Mércado", "2026-01-15");
        int64_t outra = criar_usuario("bia");
        int64_t dela = conta("Dela", "banco", {}, {}, outra);
        // Its date falls inside March and its text contains "mercado", so a listing that ignored
        // the owner would break several of the cases below.
        gravar_lancamento(*estado, outra,
                          {.tipo = "saida",
                           .conta = dela,
                           .valor = 1,
                           .data = "2026-03-11",
                           .descricao = "Supermercado dela"});
    }

    // Keeps the order of the listing, so comparing the vectors checks order and selection
    // together. ok is used here, so the filters passed in must be ones the command accepts.
    std::vector<std::string> descricoes(const Json& f) {
        std::vector<std::string> r;
        for (const auto& l : ok("lancamentos_listar", {{"f", f}})) r.push_back(l["descricao"]);
        return r;
    }

    int64_t alimentacao = 0;
};

TEST_F(ListarLancamentos, FiltrosNaOrdemDeDataEId) {
    using V = std::vector<std::string>;
    // Newest date first, and for equal dates the higher id first: "MERCADO central" (id 2)
    // precedes "Supermercado" (id 1), both of 2026-03-10. Each expected list below keeps this
    // relative order.
    V todos = {"Conta 500 luz", "Para a carteira",   "MERCADO central", "Supermercado",
               "Salário",       "Desconto 50% loja", "Mércado"};
    // Empty strings, blank text and null count as no filter, and filters given together must all
    // match. tipo is compared exactly, so "ENTRADA" finds nothing. texto ignores case for plain
    // letters but not accents: "mercado" finds "MERCADO central" and not "Mércado". In "50%" the
    // percent sign is a wildcard, so "Conta 500 luz" matches as well. An inverted period gives an
    // empty list, not an error.
    struct Caso {
        Json f;
        V esperado;
    } casos[] = {
        // Mesma data: o criado depois vem antes.
        {Json::object(), todos},
        {{{"inicio", ""}, {"fim", ""}, {"tipo", ""}, {"texto", "   "}}, todos},
        {{{"inicio", nullptr}, {"conta_id", nullptr}}, todos},
        {{{"inicio", "2026-03-01"}, {"fim", "2026-03-31"}},
         {"Para a carteira", "MERCADO central", "Supermercado", "Salário"}},
        {{{"inicio", "2026-03"}, {"fim", "2026-03-10"}},
         {"MERCADO central", "Supermercado", "Salário"}},
        // Datas comparadas como texto: "2026-03" fica antes de todo dia de março.
        {{{"fim", "2026-03"}}, {"Desconto 50% loja", "Mércado"}},
        {{{"inicio", "2026-04-01"}, {"fim", "2026-03-01"}}, {}},
        // A conta aparece como origem ou como destino de transferência.
        {{{"conta_id", carteira}}, {"Para a carteira", "MERCADO central"}},
        // Sem período, a conta é lida pelas duas pontas: os filtros valem nas duas.
        {{{"conta_id", carteira}, {"texto", "a c"}}, {"Para a carteira"}},
        {{{"conta_id", carteira}, {"tipo", "saida"}}, {"MERCADO central"}},
        {{{"categoria_id", alimentacao}}, {"Supermercado"}},
        {{{"tipo", "entrada"}}, {"Salário"}},
        {{{"tipo", "ENTRADA"}}, {}},
        {{{"texto", "mercado"}}, {"MERCADO central", "Supermercado"}},
        {{{"texto", "  mercado "}}, {"MERCADO central", "Supermercado"}},
        // % e _ seguem curingas do LIKE.
        {{{"texto", "50%"}}, {"Conta 500 luz", "Desconto 50% loja"}},
        {{{"texto", "m_rcado"}}, {"MERCADO central", "Supermercado", "Mércado"}},
        {{{"texto", "Mé"}}, {"Mércado"}},
        {{{"texto", "'; DROP TABLE lancamentos; --"}}, {}},
        {{{"inicio", "2026-03-01"}, {"conta_id", banco}, {"tipo", "saida"}, {"texto", "o"}},
         {"Conta 500 luz", "Supermercado"}},
    };
    for (const auto& c : casos) EXPECT_EQ(descricoes(c.f), c.esperado) << c.f;
}

// Fixes the complete shape of a row, with the account, destination and category names already
// joined in. Fields that do not apply are present as null instead of being left out, and a single
// entry counts as instalment 1 of 1 with no group.
TEST_F(ListarLancamentos, LinhaComNomesUnidos) {
    auto linhas =
        ok("lancamentos_listar", {{"f", {{"inicio", "2026-03-10"}, {"fim", "2026-03-20"}}}});
    // The period takes in both of its end days: id 4 on the 20th, then ids 2 and 1 on the 10th.
    // That puts the transfer at index 0 and the purchase at index 2.
    ASSERT_EQ(linhas.size(), 3u);
    Json transferencia = {{"id", 4},
                          {"tipo", "transferencia"},
                          {"conta_id", banco},
                          {"conta_nome", "Banco"},
                          {"conta_destino_id", carteira},
                          {"conta_destino_nome", "Carteira"},
                          {"categoria_id", nullptr},
                          {"categoria_nome", nullptr},
                          {"categoria_cor", nullptr},
                          {"descricao", "Para a carteira"},
                          {"valor", 1500},
                          {"data", "2026-03-20"},
                          {"fatura_ref", nullptr},
                          {"parcela_num", 1},
                          {"parcela_total", 1},
                          {"grupo", nullptr},
                          {"parcelada", false}};
    // Comparing the dumped text checks the order of the keys and the form of the numbers as well
    // as the values.
    EXPECT_EQ(linhas[0].dump(), transferencia.dump());
    // Starting from a copy keeps each key in its place, because update replaces the values of keys
    // that already exist without moving them.
    Json compra = transferencia;
    compra.update({{"id", 1},
                   {"tipo", "saida"},
                   {"conta_destino_id", nullptr},
                   {"conta_destino_nome", nullptr},
                   {"categoria_id", alimentacao},
                   {"categoria_nome", "Alimentação"},
                   {"categoria_cor", "#ef4444"},
                   {"descricao", "Supermercado"},
                   {"data", "2026-03-10"}});
    EXPECT_EQ(linhas[2].dump(), compra.dump());
}

TEST_F(ListarLancamentos, ParcelasListadasUmaAUma) {
    executar(*estado, "DELETE FROM lancamentos");
    criar_compra_parcelada();
    auto linhas = ok("lancamentos_listar", {{"f", Json::object()}});
    ASSERT_EQ(linhas.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto& l = linhas[static_cast<std::size_t>(i)];
        // The listing runs from newest to oldest, so instalment 3 comes first and 1 last. Index 0
        // is therefore also the row with the latest invoice, 2026-06.
        EXPECT_EQ(l["parcela_num"], 3 - i);
        EXPECT_EQ(l["parcela_total"], 3);
        EXPECT_EQ(l["grupo"], linhas[0]["grupo"]);
        EXPECT_EQ(l["parcelada"], true);
        EXPECT_EQ(l["conta_nome"], "Cartão A");
    }
    EXPECT_EQ(linhas[0]["fatura_ref"], "2026-06");
}

// A user with no entries gets an empty array, whereas a missing session is a refusal. The user is
// cleared directly in the state, so the second call reaches the command with nobody signed in.
TEST_F(ListarLancamentos, UsuarioSemLancamentosESemSessao) {
    entrar(criar_usuario("caio"));
    EXPECT_EQ(ok("lancamentos_listar", {{"f", Json::object()}}), Json::array());
    ASSERT_TRUE(definir_usuario(*estado, std::nullopt));
    EXPECT_EQ(erro("lancamentos_listar", {{"f", Json::object()}}),
              "Sessão expirada. Entre novamente.");
}

}  // namespace
