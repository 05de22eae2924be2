/*
 * Exercises the commands that save, list and delete recurring entries, and the way posted entries
 * are attached to them by month. Most tests save through recorrencia_salvar and then read
 * recorrencias_listar for one month, so they check what a user would see instead of raw rows.
 * Entries reach a recurring item either by a direct write or through lancamento_criar, and the
 * listing sums them by their month reference. Refusals are compared by exact message, which also
 * fixes the order in which the fields are checked.
 */
#include "apoio/lancamentos.hpp"
#include "apoio/texto.hpp"
#include "lib/texto.hpp"

namespace {

class Recorrencias : public TesteLancamentos {
  protected:
    // A null id makes the save create a row; tests that want to change an existing one overwrite
    // "id" with the number salvar returned.
    Json modelo(const char* descricao, int64_t dia, bool ativa = true) const {
        return {{"id", nullptr},  {"tipo", "saida"}, {"conta_id", banco}, {"descricao", descricao},
                {"valor", 15000}, {"dia", dia},      {"ativa", ativa}};
    }
    int64_t salvar(const Json& r) { return ok("recorrencia_salvar", {{"r", r}}).get<int64_t>(); }
    Json listar(const char* referencia) {
        return ok("recorrencias_listar", {{"referencia", referencia}});
    }
    // Writes the entry directly, without the lancamento_criar command. The date stays 2026-04-05
    // whatever the reference, so an entry with ref "2026-03" shows that the month comes from
    // recorrencia_ref and not from the date.
    void lancar(int64_t recorrencia, int64_t valor, const char* ref) {
        gravar_lancamento(*estado, usuario,
                          {.tipo = "saida",
                           .conta = banco,
                           .valor = valor,
                           .data = "2026-04-05",
                           .recorrencia_id = recorrencia,
                           .recorrencia_ref = ref});
    }
};

// Day 31 is cut to the last day of the month asked for: 30 in April, 28 in February 2026, 29 in
// the leap year 2024. The stored day is not touched, so December still gives 31.
TEST_F(Recorrencias, VencimentoLimitadoAoMes) {
    salvar(modelo("Aluguel", 31));
    struct Caso {
        const char* referencia;
        const char* vencimento;
    } casos[] = {
        {"2026-04", "2026-04-30"}, {"2026-4", "2026-04-30"},  {"2026-02", "2026-02-28"},
        {"2024-02", "2024-02-29"}, {"2026-12", "2026-12-31"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(listar(c.referencia)[0]["vencimento"], c.vencimento) << c.referencia;
    // "2026-4" passed above, but a month past 12, a word and a full date are refused.
    for (const char* ruim : {"2026-13", "marco", "2026-04-01"})
        EXPECT_EQ(erro("recorrencias_listar", {{"referencia", ruim}}),
                  "Referência de fatura inválida.");
}

// Active items come first, then the lower day, then the description. Luz has the earliest day, 5,
// yet ends last because it is paused; Academia and internet share day 10, and Academia wins
// although it was saved later.
TEST_F(Recorrencias, ElementoListadoCompletoEOrdem) {
    int64_t cat = categoria("Moradia");
    auto internet = modelo("internet", 10);
    internet["categoria_id"] = cat;
    int64_t id_internet = salvar(internet);
    salvar(modelo("Academia", 10));
    salvar(modelo("Luz", 5, false));
    salvar(modelo("Escola", 20));
    auto lista = listar("2026-04");
    ASSERT_EQ(lista.size(), 4u);
    std::vector<std::string> ordem;
    for (const auto& e : lista) ordem.push_back(e["descricao"]);
    EXPECT_EQ(ordem, (std::vector<std::string>{"Academia", "internet", "Escola", "Luz"}));
    // Comparing the dumped text pins the whole element, so an added, missing or renamed field
    // fails here. With nothing posted in April, both lancado fields are null.
    EXPECT_EQ(lista[1].dump(), Json({{"id", id_internet},
                                     {"tipo", "saida"},
                                     {"conta_id", banco},
                                     {"conta_nome", "Banco"},
                                     {"categoria_id", cat},
                                     {"categoria_nome", "Moradia"},
                                     {"categoria_cor", "#f97316"},
                                     {"descricao", "internet"},
                                     {"valor", 15000},
                                     {"dia", 10},
                                     {"ativa", true},
                                     {"vencimento", "2026-04-10"},
                                     {"lancado_id", nullptr},
                                     {"lancado_valor", nullptr}})
                                   .dump());
    EXPECT_TRUE(lista[0]["categoria_nome"].is_null());
}

// Two April entries add up to 15000 + 320 = 15320, while the March one counts only in March and
// May has none, which gives a null lancado_id.
TEST_F(Recorrencias, LancamentosDoMesSomadosMesmoPausada) {
    int64_t aluguel = salvar(modelo("Aluguel", 5));
    lancar(aluguel, 15000, "2026-04");
    lancar(aluguel, 320, "2026-04");
    lancar(aluguel, 15000, "2026-03");
    auto e = listar("2026-04")[0];
    EXPECT_EQ(e["lancado_valor"], 15320);
    EXPECT_TRUE(e["lancado_id"].is_number());
    EXPECT_EQ(listar("2026-03")[0]["lancado_valor"], 15000);
    EXPECT_TRUE(listar("2026-05")[0]["lancado_id"].is_null());

    // Pausada continua listada, com o que já foi lançado no mês.
    auto pausada = modelo("Aluguel", 5, false);
    // With the id set, the save changes the existing row; left null, it would create a second
    // Aluguel.
    pausada["id"] = aluguel;
    salvar(pausada);
    e = listar("2026-04")[0];
    EXPECT_EQ(e["ativa"], false);
    EXPECT_EQ(e["lancado_valor"], 15320);
}

// One entry is posted as "2026-4" and the other as "2026-04", and each must be found under both
// spellings. Days 5 and 8 keep aluguel at index 0 and luz at index 1.
TEST_F(Recorrencias, MesComOuSemZeroEOMesmoAoLancarEAoListar) {
    int64_t aluguel = salvar(modelo("Aluguel", 5));
    int64_t luz = salvar(modelo("Luz", 8));
    // Goes through the command, unlike lancar, because its handling of the reference is what is
    // under test.
    auto lancar_pela_criacao = [&](int64_t recorrencia, const char* ref, int64_t valor) {
        ok("lancamento_criar", {{"l",
                                 {{"tipo", "saida"},
                                  {"conta_id", banco},
                                  {"descricao", "x"},
                                  {"valor", valor},
                                  {"data", "2026-04-05"},
                                  {"recorrencia_id", recorrencia},
                                  {"recorrencia_ref", ref}}}});
    };
    lancar_pela_criacao(aluguel, "2026-4", 15000);
    lancar_pela_criacao(luz, "2026-04", 210);
    for (const char* ref : {"2026-04", "2026-4"}) {
        auto lista = listar(ref);
        EXPECT_EQ(lista[0]["lancado_valor"], 15000) << ref;
        EXPECT_EQ(lista[1]["lancado_valor"], 210) << ref;
    }
}

TEST_F(Recorrencias, ExcluirMantemOsLancamentos) {
    int64_t aluguel = salvar(modelo("Aluguel", 5));
    lancar(aluguel, 15000, "2026-04");
    EXPECT_TRUE(ok("recorrencia_excluir", {{"id", aluguel}}).is_null());
    EXPECT_TRUE(listar("2026-04").empty());
    // The entry outlives the recurring item: its link becomes null but its month reference stays.
    EXPECT_EQ(coluna("recorrencia_id"), Json::array({nullptr}));
    EXPECT_EQ(coluna("recorrencia_ref"), Json::array({"2026-04"}));
    // Deleting an id that does not exist succeeds quietly, with the same null answer.
    EXPECT_TRUE(ok("recorrencia_excluir", {{"id", 9999}}).is_null());
}

TEST_F(Recorrencias, SalvarVerificaNaOrdemENaoGrava) {
    int64_t bia = criar_usuario("bia");
    int64_t de_bia = conta("Banco", "banco", {}, {}, bia);
    // Where both fields of a case are bad, the message tells which check runs first: description,
    // value, day, type, account, category. For example, day 32 with account 9999 must complain
    // about the day. Accounts and categories of another user get the same answer as missing ones.
    struct Caso {
        const char* campo;
        Json valor;
        const char* campo2;
        Json valor2;
        const char* mensagem;
    } casos[] = {
        {"descricao", " \t\u00a0", "valor", 0, "Informe a descrição (ex.: Aluguel)."},
        {"valor", 0, "dia", 0, "Informe um valor maior que zero."},
        {"valor", int64_t{1} << 62, "dia", 0, "O valor máximo é R$ 10.000.000.000,00."},
        {"dia", 0, "tipo", "x", "O dia precisa ser de 1 a 31."},
        {"dia", 32, "conta_id", 9999, "O dia precisa ser de 1 a 31."},
        {"tipo", "transferencia", "conta_id", 9999, "Tipo inválido."},
        {"tipo", "Saida", "valor", 1, "Tipo inválido."},
        {"conta_id", de_bia, "categoria_id", categoria("Moradia", bia), "Conta não encontrada."},
        {"categoria_id", categoria("Moradia", bia), "ativa", false, "Categoria não encontrada."},
        {"categoria_id", 99999, "dia", 10, "Categoria não encontrada."},
    };
    for (const auto& c : casos) {
        auto r = modelo("Aluguel", 5);
        r[c.campo] = c.valor;
        r[c.campo2] = c.valor2;
        EXPECT_EQ(erro("recorrencia_salvar", {{"r", r}}), c.mensagem) << c.campo;
    }
    EXPECT_TRUE(listar("2026-04").empty());

    auto r = modelo("  Aluguel\u00a0 ", 5);
    r["tipo"] = "entrada";
    // A missing id creates a row just as a null one does. The description comes back without its
    // outer spaces, the non-breaking one included.
    r.erase("id");
    int64_t id = salvar(r);
    EXPECT_EQ(listar("2026-04")[0]["descricao"], "Aluguel");
    EXPECT_EQ(listar("2026-04")[0]["id"], id);
}

// The limit counts characters after trimming, not bytes: 120 "é" take 240 bytes in UTF-8 and pass
// even with a space on each side. The last case also has value 0, so the length is checked before
// the value.
TEST_F(Recorrencias, DescricaoDeAteCentoEVinteCaracteres) {
    struct Caso {
        std::string descricao;
        int64_t valor;
        const char* mensagem;  // nullptr: aceita
    } casos[] = {
        {vezes("a", 120), 15000, nullptr},
        {" " + vezes("é", 120) + "\u00a0", 15000, nullptr},
        {vezes("a", 121), 15000, "A descrição pode ter no máximo 120 caracteres."},
        {vezes("é", 121), 0, "A descrição pode ter no máximo 120 caracteres."},
    };
    for (const auto& c : casos) {
        // Accepted cases leave their rows behind, so a refusal is checked against this snapshot
        // and not against an empty list.
        auto antes = listar("2026-04");
        auto r = modelo(c.descricao.c_str(), 5);
        r["valor"] = c.valor;
        if (!c.mensagem) {
            int64_t id = salvar(r);
            bool achou = false;
            // Looks the row up by id, since rows from earlier cases share the list and its
            // position depends on the ordering.
            for (const auto& l : listar("2026-04"))
                if (l["id"] == id) achou = l["descricao"] == aparar(c.descricao);
            EXPECT_TRUE(achou) << c.descricao;
            continue;
        }
        EXPECT_EQ(erro("recorrencia_salvar", {{"r", r}}), c.mensagem) << c.descricao;
        EXPECT_EQ(listar("2026-04"), antes);
    }
}

TEST_F(Recorrencias, AlterarSoAsDoUsuario) {
    int64_t aluguel = salvar(modelo("Aluguel", 5));
    auto novo = modelo("Aluguel novo", 7);
    novo["id"] = aluguel;
    EXPECT_EQ(salvar(novo), aluguel);
    EXPECT_EQ(listar("2026-04")[0]["descricao"], "Aluguel novo");

    int64_t bia = criar_usuario("bia");
    entrar(bia);
    auto alheio = modelo("Invasão", 7);
    alheio["id"] = aluguel;
    // The account belongs to bia, so the refusal can only come from the id of someone else's item.
    alheio["conta_id"] = conta("Banco", "banco", {}, {}, bia);
    EXPECT_EQ(erro("recorrencia_salvar", {{"r", alheio}}), "Conta fixa não encontrada.");
    EXPECT_TRUE(listar("2026-04").empty());
    // Listings follow the logged-in user, so the owner must be back before checking that the item
    // kept its description.
    entrar(usuario);
    EXPECT_EQ(listar("2026-04")[0]["descricao"], "Aluguel novo");
}

}  // namespace
