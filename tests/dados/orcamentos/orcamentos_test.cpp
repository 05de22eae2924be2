/*
 * Checks monthly spending limits per category, from saving them to the month's summary with
 * spending, remainder, percentage and band. The fixture wraps the commands for saving a limit and
 * reading a month, but writes spending straight to the ledger and reads stored limits straight
 * from the table, so refusals can be checked against what was really saved. The last test calls
 * the percentage functions alone, without a database. Amounts are in cents throughout.
 */
#include <string>

#include "apoio/lancamentos.hpp"
#include "dados/orcamentos/percentual.hpp"

namespace {

class Orcamentos : public TesteLancamentos {
  protected:
    void SetUp() override {
        TesteLancamentos::SetUp();
        mercado = categoria("Alimentação");
        casa = categoria("Moradia");
        lazer = categoria("Lazer");
        salario = categoria("Salário");
    }
    Json limitar(int64_t categoria_id, const Json& limite) {
        return ok("orcamento_salvar", {{"o", {{"categoria_id", categoria_id}, {"limite", limite}}}});
    }
    // Gives the refusal text for a limit that must not be accepted; limitar is its counterpart for
    // limits that must be.
    std::string recusa_do_limite(int64_t categoria_id, const Json& limite) {
        return erro("orcamento_salvar",
                    {{"o", {{"categoria_id", categoria_id}, {"limite", limite}}}});
    }
    // Only a transfer gets a destination account. The account is banco whoever the owner is, so a
    // row for another user differs from the main user's rows by owner and category alone.
    void gasto(int64_t valor, const char* data, std::optional<int64_t> categoria,
               const char* tipo = "saida", std::optional<int64_t> dono = {}) {
        gravar_lancamento(*estado, dono.value_or(usuario),
                          {.tipo = tipo,
                           .conta = banco,
                           .valor = valor,
                           .data = data,
                           .destino = std::string(tipo) == "transferencia"
                                          ? std::optional(carteira)
                                          : std::nullopt,
                           .categoria = categoria});
    }
    Json mes(const char* referencia = "2026-03") {
        return ok("orcamento_mes", {{"referencia", referencia}});
    }
    // Reads the limits of all users, whoever is signed in, ordered by category so that two
    // snapshots can be compared directly.
    Json gravados() {
        return linhas(*estado, "SELECT categoria_id, limite FROM orcamentos ORDER BY 1");
    }

    int64_t mercado = 0, casa = 0, lazer = 0, salario = 0;
};

// Spending in a category without a limit stays out of the total too: 5000 was spent and
// gasto_total is still 0.
TEST_F(Orcamentos, SemLimiteNadaAparece) {
    gasto(5000, "2026-03-10", mercado);
    EXPECT_EQ(mes().dump(), R"({"categorias":[],"limite_total":0,"gasto_total":0})");
    EXPECT_EQ(ok("orcamentos_listar").dump(), "[]");
}

// O gasto é o total do relatório por categoria no mês (as duas pontas dentro; transferências,
// entradas, outros meses e o sem categoria fora), e a ordem é a do percentual, do maior para o
// menor, com o nome desempatando.
TEST_F(Orcamentos, GastoDoMesComoORelatorioEPercentualEmOrdem) {
    int64_t saude = categoria("Saúde");
    limitar(mercado, 100000);
    limitar(casa, 50000);
    limitar(lazer, 20000);
    limitar(saude, 40000);
    gasto(30000, "2026-03-01", mercado);
    gasto(49950, "2026-03-31", mercado);
    // This row and the next fall one day outside March on either side. Their large value would
    // push the category well past its limit if a bound slipped.
    gasto(99999, "2026-02-28", mercado);
    gasto(99999, "2026-04-01", mercado);
    gasto(25000, "2026-03-05", lazer);
    gasto(50000, "2026-03-05", casa);
    gasto(16000, "2026-03-20", saude);
    // The last three rows would each add 70000: one has no category, one is a transfer and one is
    // income. Two of them use a category that has a limit, so only their type keeps them out.
    gasto(70000, "2026-03-06", std::nullopt);
    gasto(70000, "2026-03-07", casa, "transferencia");
    gasto(70000, "2026-03-07", casa, "entrada");

    auto r = mes();
    auto relatorio =
        ok("rel_categorias", {{"inicio", "2026-03-01"}, {"fim", "2026-03-31"}, {"tipo", "saida"}});
    // Compares just the categories found in both results; the full text below covers the rest.
    for (const auto& c : r["categorias"])
        for (const auto& t : relatorio)
            if (t["categoria_id"] == c["categoria_id"]) {
                EXPECT_EQ(c["gasto"], t["total"]);
            }
    // Parsing and dumping the literal drops its line breaks but keeps key order and forms such as
    // 125.0. Food spending is 30000 + 49950 = 79950 of 100000, or 79.95 %, which rounds to 80.0
    // and so reads "alerta". The total limit is 210000 and the total spending 170950.
    EXPECT_EQ(r.dump(), Json::parse(R"({"categorias":[
        {"categoria_id":)" + std::to_string(lazer) + R"(,"nome":"Lazer","cor":"#8b5cf6",
         "limite":20000,"gasto":25000,"restante":-5000,"percentual":125.0,"faixa":"estourado"},
        {"categoria_id":)" + std::to_string(casa) + R"(,"nome":"Moradia","cor":"#f97316",
         "limite":50000,"gasto":50000,"restante":0,"percentual":100.0,"faixa":"estourado"},
        {"categoria_id":)" + std::to_string(mercado) + R"(,"nome":"Alimentação","cor":"#ef4444",
         "limite":100000,"gasto":79950,"restante":20050,"percentual":80.0,"faixa":"alerta"},
        {"categoria_id":)" + std::to_string(saude) + R"(,"nome":"Saúde","cor":"#22c55e",
         "limite":40000,"gasto":16000,"restante":24000,"percentual":40.0,"faixa":"ok"}],
        "limite_total":210000,"gasto_total":170950})")
                         .dump());
    // Percentuais iguais: o nome desempata; um mês sem gastos dá zero em todas.
    limitar(lazer, 40000);
    auto empate = mes();
    // Against the new limit of 40000, Lazer drops from 125 % to 62.5 % and moves from first to
    // third, still ahead of Saúde at 40 %.
    EXPECT_EQ(empate["categorias"][2]["nome"], "Lazer");
    EXPECT_EQ(empate["categorias"][3]["nome"], "Saúde");
    // A category with a limit is listed even in a month without spending, with the whole limit
    // remaining.
    for (const auto& c : mes("2025-01")["categorias"]) {
        EXPECT_EQ(c["gasto"], 0);
        EXPECT_EQ(c["restante"], c["limite"]);
        EXPECT_EQ(c["percentual"], 0.0);
    }
    // The plain list follows neither the percentage nor the order in which the limits were set.
    EXPECT_EQ(ok("orcamentos_listar"),
              Json::array({{{"categoria_id", mercado}, {"limite", 100000}},
                           {{"categoria_id", casa}, {"limite", 50000}},
                           {{"categoria_id", saude}, {"limite", 40000}},
                           {{"categoria_id", lazer}, {"limite", 40000}}}));
}

// Recusas em português, antes de gravar qualquer coisa; o que já havia fica como estava.
TEST_F(Orcamentos, EntradaRuimRecusadaSemGravarNada) {
    limitar(mercado, 100000);
    int64_t da_bia = categoria("Alimentação", criar_usuario("bia"));
    // The maximum is 1000000000000 cents, so 1000000000001 is the first value refused. Ownership
    // is checked even for a limit of zero, which would otherwise just remove one. Text and
    // fractions fail while the arguments are being read, before the command's own rules apply.
    struct Caso {
        int64_t categoria;
        Json limite;
        std::string mensagem;
    } casos[] = {
        {casa, -1, "O limite mensal não pode ser negativo."},
        {mercado, -100000, "O limite mensal não pode ser negativo."},
        {casa, 1'000'000'000'001, "O valor máximo é R$ 10.000.000.000,00."},
        {salario, 50000, "Só categorias de saída têm limite mensal."},
        {da_bia, 50000, "Categoria não encontrada."},
        {da_bia, 0, "Categoria não encontrada."},
        {999999, 50000, "Categoria não encontrada."},
        {casa, "500", "invalid args `o` for command `orcamento_salvar`: "},
        {casa, 12.5, "invalid args `o` for command `orcamento_salvar`: "},
    };
    auto antes = gravados();
    for (const auto& c : casos) {
        auto texto = recusa_do_limite(c.categoria, c.limite);
        // Only the beginning is compared, because the argument errors go on with a detail that the
        // test leaves open.
        EXPECT_EQ(texto.substr(0, c.mensagem.size()), c.mensagem) << c.limite.dump();
        EXPECT_EQ(gravados(), antes) << c.limite.dump();
    }
    // O mês do painel, escrito só de um jeito; a recusa fala do mês, não de faturas.
    for (const char* referencia : {"2026-13", "março", "2026-1", "0000-01", "+2026-03",
                                   "2026-03-01", "12026-03", "2026-00", ""})
        EXPECT_EQ(erro("orcamento_mes", {{"referencia", referencia}}),
                  "Mês inválido: escreva o mês como AAAA-MM, por exemplo 2026-03.")
            << referencia;
    // The first and last years accepted. This month format is stricter than an invoice reference,
    // which would also allow "2026-1" or a plus sign.
    EXPECT_TRUE(ok("orcamento_mes", {{"referencia", "9999-12"}}).is_object());
    EXPECT_TRUE(ok("orcamento_mes", {{"referencia", "0001-01"}}).is_object());
}

// Saving again replaces the row instead of adding a second: the maximum is accepted, then
// overwritten by 1, and a single row remains for that category. Zero deletes the row instead of
// storing a zero limit.
TEST_F(Orcamentos, ZeroTiraOMaximoEntraETrocarRegrava) {
    EXPECT_TRUE(limitar(mercado, 0).is_null());  // tirar o que não existe não é erro
    limitar(mercado, 1'000'000'000'000);
    limitar(mercado, 1);
    limitar(casa, 30000);
    EXPECT_EQ(gravados(), Json::parse(R"([{"categoria_id":)" + std::to_string(mercado) +
                                      R"(,"limite":1},{"categoria_id":)" + std::to_string(casa) +
                                      R"(,"limite":30000}])"));
    limitar(mercado, 0);
    EXPECT_EQ(gravados().size(), 1u);
}

// Cada um vê só os seus limites e os seus gastos.
TEST_F(Orcamentos, LimitesEGastosSaoDeCadaUsuario) {
    int64_t bia = criar_usuario("bia");
    int64_t mercado_bia = categoria("Alimentação", bia);
    limitar(mercado, 100000);
    gasto(10000, "2026-03-10", mercado);
    // The row belongs to bia and sits in her own category of the same name. If spending were
    // matched by name or account, it would show up in the other user's month.
    gasto(77777, "2026-03-10", mercado_bia, "saida", bia);

    entrar(bia);
    EXPECT_EQ(mes().dump(), R"({"categorias":[],"limite_total":0,"gasto_total":0})");
    EXPECT_EQ(ok("orcamentos_listar").dump(), "[]");
    limitar(mercado_bia, 50000);
    auto dela = mes();
    ASSERT_EQ(dela["categorias"].size(), 1u);
    EXPECT_EQ(dela["categorias"][0]["gasto"], 77777);

    // Going back to the first user shows that bia's limit and her 77777 changed nothing there.
    entrar(usuario);
    auto meu = mes();
    ASSERT_EQ(meu["categorias"].size(), 1u);
    EXPECT_EQ(meu["categorias"][0]["categoria_id"], mercado);
    EXPECT_EQ(meu["gasto_total"], 10000);
    EXPECT_EQ(ok("orcamentos_listar").size(), 1u);

    // Without a session, both reading the month and saving a limit are refused.
    ok("auth_sair");
    EXPECT_EQ(erro("orcamento_mes", {{"referencia", "2026-03"}}), mensagem_sessao_expirada);
    EXPECT_EQ(erro("orcamento_salvar", {{"o", {{"categoria_id", mercado}, {"limite", 1}}}}),
              mensagem_sessao_expirada);
}

// O limite sai com a categoria e quando ela vira de entrada.
TEST_F(Orcamentos, LimiteSaiComACategoria) {
    limitar(mercado, 100000);
    limitar(casa, 50000);
    ok("categoria_excluir", {{"id", mercado}});
    ok("categoria_salvar",
       {{"c", {{"id", casa}, {"nome", "Moradia"}, {"tipo", "entrada"}, {"cor", "#f97316"}}}});
    EXPECT_EQ(gravados().dump(), "[]");
}

TEST_F(Orcamentos, LimitesVoltamComOBackup) {
    limitar(mercado, 100000);
    limitar(casa, 50000);
    auto backup = pasta.caminho() / "b.db";
    ok("backup_exportar", {{"caminho", backup.string()}});
    // Both changes come after the export, so the import has to undo them: the removed limit
    // returns and the one for Lazer disappears.
    limitar(mercado, 0);
    limitar(lazer, 7000);
    ok("backup_importar", {{"caminho", backup.string()}});
    entrar(usuario);
    EXPECT_EQ(ok("orcamentos_listar"),
              Json::array({{{"categoria_id", mercado}, {"limite", 100000}},
                           {{"categoria_id", casa}, {"limite", 50000}}}));
}

// Com `limite`, a categoria e o limite entram juntos ou nada entra; sem ele, o limite fica.
TEST_F(Orcamentos, CategoriaSalvaJuntoComOLimite) {
    // Uses chamar, which gives back the raw reply, because the test needs the id of the new
    // category.
    auto salvar = [&](Json c) { return chamar("categoria_salvar", {{"c", c}}); };
    Json nova = {{"nome", "Pets"}, {"tipo", "saida"}, {"cor", "#123456"}, {"limite", 30000}};
    // The reply to a new category is its id as a number; a refusal text would make stoll throw and
    // fail the test here.
    int64_t pets = std::stoll(salvar(nova).texto);
    EXPECT_EQ(valor(*estado, "SELECT limite FROM orcamentos WHERE categoria_id = ?1", {pets}),
              "30000");

    // Taken before bia is created in the table below. Her categories then exist as well, which is
    // why the later comparison selects by user.
    auto categorias_antes = linhas(*estado, "SELECT * FROM categorias ORDER BY id");
    auto limites_antes = gravados();
    // Each case fails because of its limit, its type or its owner, while the name and colour are
    // new. If the category were written before the limit was checked, the name "Bichos" or an
    // extra row would show in the comparison.
    const std::pair<Json, std::string> recusas[] = {
        {{{"nome", "Viagens"}, {"tipo", "saida"}, {"cor", "#000000"}, {"limite", -5}},
         "O limite mensal não pode ser negativo."},
        {{{"nome", "Bônus"}, {"tipo", "entrada"}, {"cor", "#000000"}, {"limite", 5}},
         "Só categorias de saída têm limite mensal."},
        {{{"id", pets}, {"nome", "Bichos"}, {"tipo", "saida"}, {"cor", "#000000"},
          {"limite", 1'000'000'000'001}},
         "O valor máximo é R$ 10.000.000.000,00."},
        {{{"id", pets}, {"nome", "Bichos"}, {"tipo", "entrada"}, {"cor", "#000000"},
          {"limite", 100}},
         "Só categorias de saída têm limite mensal."},
        {{{"id", categoria("Alimentação", criar_usuario("bia"))},
          {"nome", "Minha"},
          {"tipo", "saida"},
          {"cor", "#000000"},
          {"limite", 100}},
         "Categoria não encontrada."},
    };
    for (const auto& [c, mensagem] : recusas) {
        EXPECT_EQ(erro("categoria_salvar", {{"c", c}}), mensagem) << c.dump();
        EXPECT_EQ(linhas(*estado, "SELECT * FROM categorias WHERE usuario_id = ?1 ORDER BY id",
                         {usuario}),
                  categorias_antes)
            << c.dump();
        EXPECT_EQ(gravados(), limites_antes) << c.dump();
    }

    // With no limite key the rename keeps the stored 30000, while the next call sends 0 and
    // removes it. Absent and zero therefore mean different things.
    salvar({{"id", pets}, {"nome", "Bichos"}, {"tipo", "saida"}, {"cor", "#123456"}});
    EXPECT_EQ(gravados(), limites_antes);
    salvar({{"id", pets}, {"nome", "Bichos"}, {"tipo", "saida"}, {"cor", "#123456"},
            {"limite", 0}});
    EXPECT_EQ(gravados().dump(), "[]");
}

// Uma casa na conta exata, o empate para cima: nada de double no caminho, então 28,75 % é 28,8
// e 0,15 % é 0,2 (o double de antes os deixava um décimo abaixo).
TEST(Percentual, DecimosNaContaExataEFaixa) {
    // decimos holds tenths of a percent, gasto * 1000 / limite with halves rounded up: 23 of 80 is
    // 287.5 and becomes 288. The band changes at 800 and at 1000. The last case reaches
    // 100000000000000000, which still fits in 64 bits.
    struct Caso {
        int64_t gasto, limite, decimos;
        const char* faixa;
    } casos[] = {
        {79, 100, 790, "ok"},
        {7949, 10000, 795, "ok"},
        {79949, 100000, 799, "ok"},
        {7995, 10000, 800, "alerta"},  // 79,95: empate, para cima, e já é âmbar
        {8000, 10000, 800, "alerta"},
        {99949, 100000, 999, "alerta"},
        {99950, 100000, 1000, "estourado"},  // 99,95 mostra 100,0: vermelho como se lê
        {10000, 10000, 1000, "estourado"},
        {999999999999, 1000000000000, 1000, "estourado"},
        {1, 80, 13, "ok"},     // 1,25
        {49, 400, 123, "ok"},  // 12,25
        {23, 80, 288, "ok"},   // 28,75
        {3, 2000, 2, "ok"},    // 0,15
        {1, 2000, 1, "ok"},    // 0,05
        {12345, 10000, 1235, "estourado"},
        {2, 3, 667, "ok"},
        {0, 500, 0, "ok"},
        {100000000000000, 1, 100000000000000000, "estourado"},
    };
    for (const auto& c : casos) {
        int64_t d = decimos_percentual(c.gasto, c.limite);
        EXPECT_EQ(d, c.decimos) << c.gasto << " / " << c.limite;
        // The band is taken from the rounded figure, not from the amounts, so 99950 of 100000
        // counts as "estourado" although the limit has not been reached. EXPECT_STREQ compares the
        // characters and not the pointers.
        EXPECT_STREQ(faixa_orcamento(d), c.faixa) << c.gasto << " / " << c.limite;
    }
}

}  // namespace
