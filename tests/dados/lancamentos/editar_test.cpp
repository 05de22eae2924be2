/*
 * Runs the commands that edit and delete ledger entries against a small seeded table and checks
 * the rows left behind. Each test starts from the same five rows, sends an edit built from the
 * row's current state plus the few fields under test, and then reads the table back through linha,
 * tudo or coluna. The ids are fixed numbers, so they hold only while the seeding order stays as it
 * is. Several tables of cases run in sequence on the same rows, and there the order of the cases
 * matters.
 */
#include "apoio/lancamentos.hpp"
#include "apoio/texto.hpp"
#include "lib/texto.hpp"

namespace {

// Uma compra de R$ 300,00 em 3 parcelas no cartão A (ids 1 a 3, faturas 2026-04 a 2026-06),
// uma transferência do banco para a carteira (id 4) e uma saída do banco (id 5).
class EditarLancamento : public TesteLancamentos {
  protected:
    void SetUp() override {
        TesteLancamentos::SetUp();
        semear();
    }

    // Runs once per test and again before each case of the account-move test. The fixed ids 1 to 5
    // used by the cases depend on numbering starting at 1 again once the table is emptied, and on
    // these three creation steps keeping their order.
    void semear() {
        executar(*estado, "DELETE FROM lancamentos");
        criar_compra_parcelada();
        criar({{"tipo", "transferencia"},
               {"conta_id", banco},
               {"conta_destino_id", carteira},
               {"descricao", "Original"},
               {"valor", 5000},
               {"data", "2026-03-28"}});
        criar({{"tipo", "saida"},
               {"conta_id", banco},
               {"descricao", "Padaria"},
               {"valor", 800},
               {"data", "2026-03-12"},
               {"categoria_id", categoria("Alimentação")}});
    }

    // A edição que mantém a linha como está, para cada caso mudar só o que testa.
    Json linha(int64_t id) {
        for (const auto& l : tudo())
            if (l["id"] == id) return l;
        // An unknown id gives a JSON null instead of failing, so a test that asks for a missing
        // row sees null fields in its comparisons.
        return nullptr;
    }
    // Copies only description, value and date. Accounts, category and invoice reference are left
    // out on purpose: a case that needs one of them must pass it in ajustes, and what the command
    // does when they are absent is itself under test.
    Json edicao(int64_t id, const Json& ajustes = Json::object()) {
        auto atual = linha(id);
        Json l = {
            {"descricao", atual["descricao"]}, {"valor", atual["valor"]}, {"data", atual["data"]}};
        // update throws when its argument is not an object, and a case written with {} holds a
        // JSON null, hence the check.
        if (ajustes.is_object()) l.update(ajustes);
        return l;
    }
    // Returns the parsed reply on success and the refusal text as a JSON string otherwise. Callers
    // test is_null(), so a refusal fails the expectation instead of passing unnoticed.
    Json atualizar(int64_t id, const Json& ajustes) {
        auto r = chamar("lancamento_atualizar", {{"id", id}, {"l", edicao(id, ajustes)}});
        return r.situacao == Resposta::Situacao::ok ? Json::parse(r.texto) : Json(r.texto);
    }
};

// Moving one instalment to another account moves its whole group, and the invoices are counted
// again from the first remaining instalment. With the purchase on 2026-03-10, the card in these
// cases gives 2026-03, 2026-04 and 2026-05, while the bank leaves all three references null. A new
// date touches only the edited row, yet when the account changes too it shifts the references:
// 2026-03-20 makes them start at 2026-04. With the card unchanged, or conta_id null, the
// references stay as they were.
TEST_F(EditarLancamento, MudancaDeContaLevaOGrupoInteiro) {
    Json meses_iniciais = {"2026-04", "2026-05", "2026-06", nullptr, nullptr};
    struct Caso {
        const char* nome;
        bool apagar_primeira;
        int64_t id;
        Json ajustes;
        Json fatura_ref, data;  // das linhas 1 a 3 que restarem
    } casos[] = {
        {"para o cartão B, de qualquer parcela",
         false,
         2,
         {{"conta_id", cartao_15_25}},
         {"2026-03", "2026-04", "2026-05"},
         {"2026-03-10", "2026-04-10", "2026-05-10"}},
        {"para o banco",
         false,
         3,
         {{"conta_id", banco}},
         {nullptr, nullptr, nullptr},
         {"2026-03-10", "2026-04-10", "2026-05-10"}},
        {"sem a primeira parcela, a segunda é a base",
         true,
         3,
         {{"conta_id", cartao_15_25}},
         {"2026-04", "2026-05"},
         {"2026-04-10", "2026-05-10"}},
        {"data nova junto com o cartão",
         false,
         1,
         {{"conta_id", cartao_15_25}, {"data", "2026-03-20"}},
         {"2026-04", "2026-05", "2026-06"},
         {"2026-03-20", "2026-04-10", "2026-05-10"}},
        {"só a data, mesmo cartão",
         false,
         1,
         {{"conta_id", cartao_1_10}, {"data", "2026-03-20"}},
         {"2026-04", "2026-05", "2026-06"},
         {"2026-03-20", "2026-04-10", "2026-05-10"}},
        {"conta null mantém tudo",
         false,
         1,
         {{"conta_id", nullptr}, {"conta_destino_id", banco}},
         {"2026-04", "2026-05", "2026-06"},
         {"2026-03-10", "2026-04-10", "2026-05-10"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A move rewrites the whole group, so every case needs fresh rows; the assertion after it
        // stops the test if the starting invoices are not those of the first card.
        semear();
        ASSERT_EQ(coluna("fatura_ref"), meses_iniciais);
        if (c.apagar_primeira) ok("lancamento_excluir", {{"id", 1}, {"todas", false}});
        EXPECT_TRUE(atualizar(c.id, c.ajustes).is_null());
        Json refs = coluna("fatura_ref"), datas = coluna("data"), contas = coluna("conta_id"),
             valores = coluna("valor");
        // Two rows are expected when the first instalment was deleted and three otherwise. Only
        // that many leading rows are compared, which leaves the transfer and the bank expense out.
        auto n = c.fatura_ref.size();
        EXPECT_EQ(Json(std::vector<Json>(refs.begin(), refs.begin() + n)), c.fatura_ref);
        EXPECT_EQ(Json(std::vector<Json>(datas.begin(), datas.begin() + n)), c.data);
        // 30000 cents in 3 instalments is 10000 each, and neither a move nor a deletion may split
        // the amount again.
        EXPECT_EQ(Json(std::vector<Json>(valores.begin(), valores.begin() + n)),
                  Json(std::vector<int>(n, 10000)));
        for (std::size_t i = 1; i < n; ++i) EXPECT_EQ(contas[i], contas[0]);
        // After the deletion the first remaining row is still number 2, even though it now serves
        // as the base for the invoices.
        EXPECT_EQ(coluna("parcela_num")[0], c.apagar_primeira ? 2 : 1);
    }
}

// The cases share rows and run in order. Row 6 keeps its explicit 2026-02 when it goes to another
// card, then loses it when the destination becomes the wallet. Row 4 had no reference and gains
// 2026-03 on reaching a card; the purchase rule would have given 2026-04, because day 28 is past
// closing day 15.
TEST_F(EditarLancamento, TransferenciaParaCartaoMantemOuGanhaReferencia) {
    int64_t pagamento = 6;
    criar({{"tipo", "transferencia"},
           {"conta_id", banco},
           {"conta_destino_id", cartao_1_10},
           {"descricao", "Fatura"},
           {"valor", 100},
           {"data", "2026-03-28"},
           {"fatura_ref", "2026-02"}});
    struct Caso {
        int64_t id;
        int64_t destino;
        Json esperado;
    } casos[] = {
        {pagamento, cartao_15_25, "2026-02"},
        {4, cartao_15_25, "2026-03"},
        {pagamento, carteira, nullptr},
    };
    for (const auto& c : casos) {
        EXPECT_TRUE(
            atualizar(c.id, {{"conta_destino_id", c.destino}, {"categoria_id", categoria("Lazer")}})
                .is_null());
        auto depois = linha(c.id);
        EXPECT_EQ(depois["fatura_ref"], c.esperado) << c.id;
        EXPECT_EQ(depois["conta_destino_id"], c.destino);
        // A category was sent with the edit, but a transfer is stored without one.
        EXPECT_EQ(depois["categoria_id"], nullptr);
    }
}

// Value, description and date belong to the single instalment. Row 2 moves to 2026-04-11 and keeps
// invoice 2026-05, and the other four rows must come out identical.
TEST_F(EditarLancamento, MudancasDeUmaLinhaSo) {
    auto antes = tudo();
    EXPECT_TRUE(
        atualizar(2, {{"valor", 12345}, {"descricao", "  TV nova  "}, {"data", "2026-04-11"}})
            .is_null());
    auto depois = tudo();
    EXPECT_EQ(depois[1]["valor"], 12345);
    EXPECT_EQ(depois[1]["descricao"], "TV nova");
    EXPECT_EQ(depois[1]["data"], "2026-04-11");
    EXPECT_EQ(depois[1]["fatura_ref"], "2026-05");
    // A edição não diz a categoria: fica sem.
    EXPECT_EQ(depois[1]["categoria_id"], nullptr);
    for (std::size_t i : {0u, 2u, 3u, 4u}) EXPECT_EQ(depois[i], antes[i]) << i;

    struct Caso {
        int64_t id;
        Json ajustes;
        Json fatura_ref;
    } casos[] = {
        // Gravada na forma YYYY-MM, ao lado das outras referências do cartão.
        {1, {{"fatura_ref", "2026-5"}}, "2026-05"},
        {1, {{"fatura_ref", "+2026-007"}}, "2026-07"},
        {1, {{"fatura_ref", nullptr}}, "2026-07"},
        {5, {{"fatura_ref", "2026-5"}}, nullptr},
    };
    // These cases build on one another: the null reference in the third keeps the 2026-07 written
    // by the second. Row 5 is a bank expense, so the reference sent for it is accepted but stored
    // as null.
    for (const auto& c : casos) {
        EXPECT_TRUE(atualizar(c.id, c.ajustes).is_null());
        EXPECT_EQ(linha(c.id)["fatura_ref"], c.fatura_ref) << c.ajustes;
    }
}

TEST_F(EditarLancamento, RecusaDeixaTudoComoEstava) {
    int64_t bia = criar_usuario("bia");
    int64_t dela = conta("Dela", "banco", {}, {}, bia);
    gravar_lancamento(
        *estado, bia,
        {.tipo = "saida", .conta = dela, .valor = 1, .data = "2026-03-11", .descricao = "Dela"});
    // Id 7: no banco em dezembro de 9999; no cartão cairia na fatura de 10000-01.
    gravar_lancamento(*estado, usuario,
                      {.tipo = "saida", .conta = banco, .valor = 1, .data = "9999-12-20"});
    // Cases with two bad fields fix the order of the checks: value comes before date, and date
    // before invoice reference. The largest value allowed is 1000000000000 cents, which 1 << 62
    // far exceeds.
    struct Caso {
        int64_t id;
        Json ajustes;
        const char* mensagem;
    } casos[] = {
        {4, {{"valor", 0}, {"data", "x"}}, "Informe um valor maior que zero."},
        {5, {{"valor", int64_t{1} << 62}}, "O valor máximo é R$ 10.000.000.000,00."},
        {1, {{"fatura_ref", "10000-01"}}, "Referência de fatura inválida."},
        {4, {{"data", "2026-02-30"}, {"fatura_ref", "x"}}, "Data inválida: 30/02/2026"},
        {1, {{"fatura_ref", "2026-13"}}, "Referência de fatura inválida."},
        {99, {}, "Lançamento não encontrado."},
        {6, {}, "Lançamento não encontrado."},
        {5, {{"categoria_id", 99999}}, "Categoria não encontrada."},
        {5, {{"categoria_id", categoria("Lazer", bia)}}, "Categoria não encontrada."},
        // Falhas depois do início da transação: nem a descrição muda.
        {4,
         {{"conta_destino_id", banco}},
         "A conta de destino precisa ser diferente da de origem."},
        {4, {{"conta_id", carteira}}, "A conta de destino precisa ser diferente da de origem."},
        {4, {{"conta_destino_id", dela}}, "Conta não encontrada."},
        {2, {{"conta_id", 999}}, "Conta não encontrada."},
        {2, {{"conta_id", dela}}, "Conta não encontrada."},
        {7, {{"conta_id", cartao_1_10}}, "As parcelas não podem passar do ano 9999."},
    };
    // One snapshot serves all the cases, because none of them may change a row.
    auto antes = tudo();
    for (const auto& c : casos) {
        // Ids 6 and 99 must be refused as not found, so their payload borrows the fields of row 1
        // and nothing but the id is at fault. The new description would reveal an edit that was
        // only partly applied.
        Json l = edicao(c.id == 6 || c.id == 99 ? 1 : c.id, {{"descricao", "Nova"}});
        if (c.ajustes.is_object()) l.update(c.ajustes);
        EXPECT_EQ(erro("lancamento_atualizar", {{"id", c.id}, {"l", l}}), c.mensagem)
            << c.id << " " << c.ajustes;
        EXPECT_EQ(tudo(), antes) << c.id << " " << c.ajustes;
    }
}

// The limit counts characters after trimming, not bytes: 300 times "é" takes 600 bytes in UTF-8
// and passes, even with an ideographic space before it and a plain space after. The two-fault
// cases show that the value is checked before the length, and the length before the account.
TEST_F(EditarLancamento, DescricaoDeAteTrezentosCaracteres) {
    struct Caso {
        int64_t id;
        std::string descricao;
        Json ajustes;
        const char* mensagem;  // nullptr: aceita
    } casos[] = {
        {5, vezes("a", 300), Json::object(), nullptr},
        {4, "\u3000" + vezes("é", 300) + " ", Json::object(), nullptr},
        {5, vezes("a", 301), Json::object(), "A descrição pode ter no máximo 300 caracteres."},
        {4, vezes("é", 301), {{"conta_id", 999}}, "A descrição pode ter no máximo 300 caracteres."},
        {5, vezes("é", 301), {{"valor", 0}}, "Informe um valor maior que zero."},
    };
    for (const auto& c : casos) {
        // Taken again for each case, since the accepted ones do change the description.
        auto antes = tudo();
        Json l = edicao(c.id, c.ajustes);
        l["descricao"] = c.descricao;
        if (!c.mensagem) {
            EXPECT_TRUE(ok("lancamento_atualizar", {{"id", c.id}, {"l", l}}).is_null());
            EXPECT_EQ(linha(c.id)["descricao"], aparar(c.descricao));
            continue;
        }
        EXPECT_EQ(erro("lancamento_atualizar", {{"id", c.id}, {"l", l}}), c.mensagem) << c.id;
        EXPECT_EQ(tudo(), antes) << c.id;
    }
}

// The deletions accumulate from case to case. Deleting row 2 alone leaves 1 and 3, then todas on
// row 1 removes what remains of the group. On row 4, which has no group, todas removes just that
// row, and the unknown id 99 succeeds without effect.
TEST_F(EditarLancamento, Exclusao) {
    int64_t bia = criar_usuario("bia");
    struct Caso {
        int64_t id;
        bool todas;
        Json restam;  // ids
    } casos[] = {
        {2, false, {1, 3, 4, 5}},
        {1, true, {4, 5}},
        {4, true, {5}},
        {99, true, {5}},
    };
    for (const auto& c : casos) {
        EXPECT_TRUE(ok("lancamento_excluir", {{"id", c.id}, {"todas", c.todas}}).is_null());
        EXPECT_EQ(coluna("id"), c.restam) << c.id;
    }
    // Another user's deletion also answers null, as for an unknown id, and row 5 stays in the
    // table.
    entrar(bia);
    EXPECT_TRUE(ok("lancamento_excluir", {{"id", 5}, {"todas", true}}).is_null());
    EXPECT_EQ(coluna("id"), Json{5});
}

TEST_F(EditarLancamento, ParcelasRestantesNaoSaoRenumeradas) {
    ok("lancamento_excluir", {{"id", 2}, {"todas", false}});
    // The parentheses keep the commas inside the braces from splitting the macro's arguments. The
    // last two values belong to rows 4 and 5, which are single entries numbered 1 of 1.
    EXPECT_EQ(coluna("parcela_num"), (Json{1, 3, 1, 1}));
    EXPECT_EQ(coluna("parcela_total"), (Json{3, 3, 1, 1}));
}

}  // namespace
