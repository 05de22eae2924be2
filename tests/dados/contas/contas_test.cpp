/*
 * Checks the account commands: saving, listing with balances, and deleting. The fixture logs in a
 * new user, who already owns one account called "Carteira", so that name turns up in the expected
 * lists. Accounts go through the commands, while entries and recurring bills are written directly
 * to the state, which lets a test choose dates and amounts freely. Amounts are whole cents.
 * Refusals are compared by their full text and followed by a new listing that shows nothing
 * changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "apoio/comandos.hpp"
#include "apoio/texto.hpp"
#include "lib/texto.hpp"

namespace {

class ContasTeste : public TesteComandos {
  protected:
    void SetUp() override {
        TesteComandos::SetUp();
        ana = criar_e_entrar("ana");
    }

    static Json entrada(const std::string& nome, const std::string& tipo,
                        int64_t saldo_inicial = 0) {
        Json c = {{"nome", nome}, {"tipo", tipo},     {"saldo_inicial", saldo_inicial},
                  {"limite", 0},  {"cor", "#2563eb"}, {"ativa", true}};
        // Cards need both days to be accepted, so the default payload carries valid ones; the
        // other types are sent without these keys.
        if (tipo == "cartao") {
            c["dia_fechamento"] = 3;
            c["dia_vencimento"] = 10;
        }
        return c;
    }
    int64_t criar(const Json& c) { return ok("conta_salvar", {{"c", c}}).get<int64_t>(); }
    Json listar(bool todas = true) { return ok("contas_listar", {{"todas", todas}}); }
    std::vector<std::string> nomes(bool todas) {
        std::vector<std::string> r;
        for (const auto& c : listar(todas)) r.push_back(c["nome"]);
        return r;
    }
    // Searches inactive accounts too and gives a JSON null when the id is absent, which callers
    // can test with is_null.
    Json listada(int64_t id) {
        for (const auto& c : listar())
            if (c["id"] == id) return c;
        return nullptr;
    }

    int64_t ana = 0;
};

TEST_F(ContasTeste, SaldosSomamAteHojeNoAtualETudoNoPrevisto) {
    auto banco = criar(entrada("Banco", "banco", 100000));
    auto bolso = criar(entrada("Bolso", "carteira"));
    auto cartao = criar(entrada("Visa", "cartao"));
    using Saldos = std::map<int64_t, std::pair<int64_t, int64_t>>;  // conta -> (atual, previsto)
    // The dates put today at 2026-03-15: the current balance includes entries up to and including
    // today, the forecast also the later ones. In the card case, -5000 - 3000 + 5000 leaves -3000
    // on the card, and the bank drops from 100000 to 95000.
    struct Caso {
        const char* nome;
        std::vector<LancamentoDireto> linhas;
        Saldos saldos;
    } casos[] = {
        {"saída de amanhã só no previsto",
         {{"saida", banco, 1000, "2026-03-16"}},
         {{banco, {100000, 99000}}}},
        {"saída de hoje nos dois",
         {{"saida", banco, 1000, "2026-03-15"}},
         {{banco, {99000, 99000}}}},
        {"entrada", {{"entrada", banco, 2500, "2026-01-02"}}, {{banco, {102500, 102500}}}},
        {"transferência move os dois lados",
         {{"transferencia", banco, 10000, "2026-03-01", bolso}},
         {{banco, {90000, 90000}}, {bolso, {10000, 10000}}}},
        {"transferência futura",
         {{"transferencia", banco, 10000, "2026-04-01", bolso}},
         {{banco, {100000, 90000}}, {bolso, {0, 10000}}}},
        {"cartão com duas compras e um pagamento",
         {{"saida", cartao, 5000, "2026-03-02"},
          {"saida", cartao, 3000, "2026-03-03"},
          {"transferencia", banco, 5000, "2026-03-10", cartao}},
         {{cartao, {-3000, -3000}}, {banco, {95000, 95000}}}},
    };
    for (const auto& caso : casos) {
        // The accounts are shared by the cases, so entries left from one case would shift the
        // balances of the next.
        executar(*estado, "DELETE FROM lancamentos");
        for (const auto& l : caso.linhas) gravar_lancamento(*estado, ana, l);
        // Checks just the accounts the case names; an account left out of the map is not compared.
        for (const auto& [id, saldos] : caso.saldos) {
            auto c = listada(id);
            EXPECT_EQ(c["saldo_atual"], saldos.first) << caso.nome << ": " << c["nome"];
            EXPECT_EQ(c["saldo_previsto"], saldos.second) << caso.nome << ": " << c["nome"];
        }
    }
}

TEST_F(ContasTeste, OrdemMembrosEContasInativas) {
    auto banco_a = criar(entrada("banco a", "banco"));
    criar(entrada("Ágil", "banco"));
    criar(entrada("Banco Z", "banco"));
    auto amex = entrada("Amex", "cartao");
    amex["limite"] = 500000;
    amex["cor"] = "#111111";
    auto amex_id = criar(amex);
    auto cofre = entrada("Cofre", "carteira");
    cofre["ativa"] = false;
    auto cofre_id = criar(cofre);

    // Types come in the order bank, wallet, card. Within a type names sort by bytes, unlike
    // categories: "B" (0x42) comes before "b" (0x62), and "Á" after both.
    EXPECT_EQ(nomes(true), (std::vector<std::string>{"Banco Z", "banco a", "Ágil", "Carteira",
                                                     "Cofre", "Amex"}));
    EXPECT_EQ(nomes(false),
              (std::vector<std::string>{"Banco Z", "banco a", "Ágil", "Carteira", "Amex"}));
    // The dumped text fixes key order, and shows that the days are numbers and the active flag a
    // boolean.
    EXPECT_EQ(listada(amex_id).dump(),
              R"({"id":)" + std::to_string(amex_id) +
                  R"(,"nome":"Amex","tipo":"cartao","saldo_inicial":0,"limite":500000,)"
                  R"("dia_fechamento":3,"dia_vencimento":10,"cor":"#111111","ativa":true,)"
                  R"("saldo_atual":0,"saldo_previsto":0})");
    EXPECT_EQ(listada(cofre_id)["ativa"], false);

    // A conta escondida continua valendo do outro lado de uma transferência.
    gravar_lancamento(*estado, ana, {"transferencia", cofre_id, 700, "2026-03-01", banco_a});
    // Kept in a variable because both iterators of the search must belong to the same object.
    auto ativas = listar(false);
    auto it = std::find_if(ativas.begin(), ativas.end(),
                           [&](const Json& c) { return c["id"] == banco_a; });
    // Stops the test here if the account is missing, since the next line dereferences the
    // iterator.
    ASSERT_NE(it, ativas.end());
    EXPECT_EQ((*it)["saldo_atual"], 700);
}

TEST_F(ContasTeste, SalvarRecusaNaOrdemSemGravarNada) {
    // Each case changes a valid card. Those with two faults show the order of the checks: name,
    // type, amounts, then days. The ceiling is 1,000,000,000,000 cents and applies to the
    // magnitude, so one cent beyond it is refused on the negative side as well.
    struct Caso {
        Json mudancas;
        const char* esperado;
        const char* apagar = nullptr;
    } casos[] = {
        {{{"nome", " \t\u00a0"}}, "Informe o nome da conta."},
        {{{"nome", "  "}, {"tipo", "x"}}, "Informe o nome da conta."},
        {{{"tipo", "Banco"}}, "Tipo de conta inválido."},
        {{{"tipo", "cartão"}, {"dia_fechamento", 0}}, "Tipo de conta inválido."},
        {{{"saldo_inicial", -1'000'000'000'001}, {"dia_fechamento", 0}},
         "O valor máximo é R$ 10.000.000.000,00."},
        {{{"limite", int64_t{1} << 62}}, "O valor máximo é R$ 10.000.000.000,00."},
        {{{"dia_fechamento", 0}}, "Informe dia de fechamento e de vencimento (1 a 31)."},
        {{{"dia_vencimento", 32}}, "Informe dia de fechamento e de vencimento (1 a 31)."},
        {Json::object(), "Informe dia de fechamento e de vencimento (1 a 31).", "dia_vencimento"},
        {{{"dia_fechamento", nullptr}}, "Informe dia de fechamento e de vencimento (1 a 31)."},
    };
    for (const auto& caso : casos) {
        auto c = entrada("Visa", "cartao");
        c.update(caso.mudancas);
        // A missing key is a different input from a null one, and update can only set keys, so the
        // removal needs its own step.
        if (caso.apagar) c.erase(caso.apagar);
        EXPECT_EQ(erro("conta_salvar", {{"c", c}}), caso.esperado) << c.dump();
    }
    // The account that came with the user is still alone, so no refused save left a row behind.
    EXPECT_EQ(nomes(true), std::vector<std::string>{"Carteira"});
}

TEST_F(ContasTeste, NomeDeAteCentoEVinteCaracteresDepoisDeAparar) {
    // Trimming comes before counting: the third name has 123 characters as sent and 120 once the
    // blanks at both ends are gone. The last case has a bad type too, yet the length message wins.
    struct Caso {
        std::string nome;
        std::string tipo;
        const char* esperado;  // nullptr: aceita
    } casos[] = {
        {vezes("a", 120), "banco", nullptr},
        {vezes("é", 120), "banco", nullptr},
        {" \u00a0" + vezes("ç", 120) + "\n", "carteira", nullptr},
        {vezes("a", 121), "banco", "O nome pode ter no máximo 120 caracteres."},
        {vezes("é", 121), "x", "O nome pode ter no máximo 120 caracteres."},
    };
    for (const auto& caso : casos) {
        auto antes = nomes(true);
        auto c = entrada(caso.nome, caso.tipo);
        if (!caso.esperado) {
            EXPECT_EQ(listada(criar(c))["nome"], aparar(caso.nome));
            continue;
        }
        EXPECT_EQ(erro("conta_salvar", {{"c", c}}), caso.esperado) << caso.nome;
        EXPECT_EQ(nomes(true), antes);
    }
}

TEST_F(ContasTeste, SalvarAparaONomeEGuardaDiasSoNoCartao) {
    auto banco = entrada("  Poupança\u00a0\n", "banco", -250);
    // Days sent for a bank account are accepted without an error but come back as null, because
    // they apply to cards.
    banco["dia_fechamento"] = 5;
    banco["dia_vencimento"] = 10;
    auto id = criar(banco);
    auto c = listada(id);
    EXPECT_EQ(c["nome"], "Poupança");
    EXPECT_EQ(c["saldo_inicial"], -250);
    EXPECT_TRUE(c["dia_fechamento"].is_null());
    EXPECT_TRUE(c["dia_vencimento"].is_null());

    auto cartao = entrada("Visa", "cartao");
    // Reusing the id turns the same account into a card. Days 31 and 1 are the two ends of the
    // accepted range, and the closing day may be later than the due day.
    cartao["id"] = id;
    cartao["dia_fechamento"] = 31;
    cartao["dia_vencimento"] = 1;
    cartao["ativa"] = false;
    EXPECT_EQ(ok("conta_salvar", {{"c", cartao}}), id);
    c = listada(id);
    EXPECT_EQ(c["tipo"], "cartao");
    EXPECT_EQ(c["dia_fechamento"], 31);
    EXPECT_EQ(c["dia_vencimento"], 1);
    EXPECT_EQ(c["ativa"], false);
}

TEST_F(ContasTeste, ContaDeOutroUsuarioNaoApareceNemMuda) {
    auto da_ana = criar(entrada("Conta da Ana", "banco"));
    entrar(criar_usuario("bia"));
    EXPECT_EQ(nomes(true), std::vector<std::string>{"Carteira"});
    // The second id belongs to no account. Both get the same message, so the reply does not reveal
    // whether an id exists for someone else.
    for (int64_t id : {da_ana, da_ana + 1000}) {
        auto c = entrada("Roubada", "banco");
        c["id"] = id;
        EXPECT_EQ(erro("conta_salvar", {{"c", c}}), "Conta não encontrada.");
    }
    // Deleting another user's account gives null rather than an error; the listing as the owner
    // below proves it is still there.
    EXPECT_TRUE(ok("conta_excluir", {{"id", da_ana}}).is_null());

    entrar(ana);
    EXPECT_EQ(listada(da_ana)["nome"], "Conta da Ana");
}

TEST_F(ContasTeste, ExcluirRecusaContaComHistoricoOuContasFixas) {
    auto outra = criar(entrada("Outra", "banco"));
    // Entries count on either side of the account: in the second case 1 as destination plus 2 as
    // origin gives 3. That case also has a recurring bill, yet the history message comes first.
    struct Caso {
        int como_destino;
        int como_origem;
        int fixas;
        const char* esperado;
    } casos[] = {
        {1, 0, 0,
         "Esta conta tem 1 lançamento(s). Para não perder o histórico, edite a conta e desmarque "
         "\"Ativa\"."},
        {1, 2, 1,
         "Esta conta tem 3 lançamento(s). Para não perder o histórico, edite a conta e desmarque "
         "\"Ativa\"."},
        {0, 0, 2,
         "Esta conta é usada em 2 conta(s) fixa(s). Troque a conta delas antes de excluir."},
    };
    for (const auto& caso : casos) {
        // A new account for each case keeps the counts in the messages from adding up across
        // cases.
        auto id = criar(entrada("Usada", "banco"));
        for (int i = 0; i < caso.como_destino; ++i)
            gravar_lancamento(*estado, ana, {"transferencia", outra, 100, "2026-03-01", id});
        for (int i = 0; i < caso.como_origem; ++i)
            gravar_lancamento(*estado, ana, {"saida", id, 100, "2026-03-01"});
        for (int i = 0; i < caso.fixas; ++i) gravar_recorrencia(*estado, ana, id);
        EXPECT_EQ(erro("conta_excluir", {{"id", id}}), caso.esperado);
        EXPECT_FALSE(listada(id).is_null());
    }
}

TEST_F(ContasTeste, ExcluirContaSemUsoOuDesconhecida) {
    auto carteira = listar()[0]["id"];
    EXPECT_TRUE(ok("conta_excluir", {{"id", carteira}}).is_null());
    EXPECT_EQ(listar(), Json::array());
    // The id is already gone, and deleting it again still succeeds with null.
    EXPECT_TRUE(ok("conta_excluir", {{"id", carteira}}).is_null());
}

}  // namespace
