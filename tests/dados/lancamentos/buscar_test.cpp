/*
 * Exercises the search over a user's entries: text matching, filters, sums, paging, refusals,
 * index upkeep and the migration that creates the index. SetUp stores twelve entries for the main
 * user and one for a second user; the helpers send a filter object to lancamentos_buscar and the
 * tests read back linhas, encontrados, the two sums and proximo. The session decides whose rows
 * are seen, so the same call gives other results after entrar. Expected lists run from newest to
 * oldest, so changing a date, amount or description in SetUp shifts results in several tests.
 */
#include <vector>

#include "apoio/lancamentos.hpp"
#include "lib/sqlite/esquema.hpp"

namespace {

using V = std::vector<std::string>;

// 300 caracteres: "Início", 288 letras k e "fim123".
const std::string descricao_300 = "Início" + std::string(288, 'k') + "fim123";

// The rows are chosen to collide: "Desconto 50% loja" sits beside "Conta 500 luz", and both users
// own an IPVA. If % were read as a wildcard, or the owner filter were lost, an extra row would
// show up in the results.
class BuscarLancamentos : public TesteLancamentos {
  protected:
    void SetUp() override {
        // Runs first because estado, usuario, banco and carteira are used below and are not
        // assigned here.
        TesteLancamentos::SetUp();
        alimentacao = categoria("Alimentação");
        // The category comes before the destination, so a transfer has to pass {} in its place.
        // Amounts are in centavos: 1500 is R$ 15,00.
        auto lanc = [&](const char* tipo, int64_t conta, const std::string& descricao,
                        const char* data, int64_t valor, std::optional<int64_t> cat = {},
                        std::optional<int64_t> destino = {}) {
            return gravar_lancamento(*estado, usuario,
                                     {.tipo = tipo, .conta = conta, .valor = valor, .data = data,
                                      .destino = destino, .categoria = cat, .descricao = descricao});
        };
        lanc("saida", banco, "Supermercado Extra", "2026-03-10", 1500, alimentacao);
        lanc("saida", carteira, "Açaí da esquina", "2026-03-11", 1200);
        lanc("saida", banco, "IPVA 2025", "2025-01-20", 150000);
        lanc("saida", banco, "ipva 2024 parcela", "2024-02-10", 50000);
        lanc("entrada", banco, "Salário", "2026-03-05", 500000);
        // The one transfer, from banco to carteira: it must be found through its destination
        // account and still stay out of both sums.
        lanc("transferencia", banco, "Saque em São Paulo", "2026-03-12", 20000, {}, carteira);
        lanc("saida", banco, "Desconto 50% loja", "2026-02-28", 999);
        lanc("saida", banco, "Conta_luz", "2026-02-27", 800);
        lanc("saida", banco, "Pão \"francês\"", "2026-02-26", 700);
        lanc("saida", banco, "Café ☕ com 🍰 bolo", "2026-02-25", 600);
        lanc("saida", banco, descricao_300, "2026-02-24", 500);
        lanc("saida", banco, "Conta 500 luz", "2026-02-23", 400);
        bia = criar_usuario("bia");
        int64_t dela = conta("Banco dela", "banco", {}, {}, bia);
        // Newer than both IPVA entries of the main user, so if it leaked into a search for "ipva"
        // it would come first.
        gravar_lancamento(*estado, bia,
                          {.tipo = "saida", .conta = dela, .valor = 9, .data = "2026-01-01",
                           .descricao = "IPVA dela"});
    }

    // Argumentos montados membro a membro: chaves duplas do nlohmann às vezes viram lista.
    Json buscar(const Json& b, int64_t limite = 100, const Json& apos = nullptr) {
        Json args = Json::object();
        args["b"] = b;
        // The default of 100 is well above the twelve rows, so tests that are not about paging get
        // everything in one page.
        args["limite"] = limite;
        // A null apos asks for the first page; later pages pass back the proximo of the previous
        // answer.
        args["apos"] = apos;
        return ok("lancamentos_buscar", args);
    }

    Json so_texto(const std::string& texto) {
        Json b = Json::object();
        b["texto"] = texto;
        return b;
    }

    V descricoes(const std::string& texto) {
        V r;
        // Guardada: a lista de uma resposta temporária morreria antes do laço.
        auto resposta = buscar(so_texto(texto));
        for (const auto& l : resposta["linhas"]) r.push_back(l["descricao"]);
        return r;
    }

    int64_t alimentacao = 0, bia = 0;
};

// Words match as substrings, in any order, ignoring case, accents and extra spaces, and all of
// them must be present. Characters such as %, _, * and quotes, and words such as OR and NEAR,
// count as plain text: "m_rc" finds nothing, though as a LIKE pattern it would find
// "Supermercado".
TEST_F(BuscarLancamentos, TextoComoUmaPessoaEspera) {
    struct Caso {
        std::string texto;
        V esperado;
    } casos[] = {
        {"merc", {"Supermercado Extra"}},
        {"MERC", {"Supermercado Extra"}},
        {"acai", {"Açaí da esquina"}},
        {"AÇAÍ", {"Açaí da esquina"}},
        {"SAO PAULO", {"Saque em São Paulo"}},
        {"  paulo   sao ", {"Saque em São Paulo"}},
        // Outro usuário também tem "IPVA": só as do usuário aparecem.
        {"ipva", {"IPVA 2025", "ipva 2024 parcela"}},
        {"parcela IPVA", {"ipva 2024 parcela"}},
        // Categoria e contas (a de destino também) contam como texto da linha.
        {"alimentacao", {"Supermercado Extra"}},
        {"carteira", {"Saque em São Paulo", "Açaí da esquina"}},
        {"50%", {"Desconto 50% loja"}},
        {"%", {"Desconto 50% loja"}},
        {"_", {"Conta_luz"}},
        {"ta_l", {"Conta_luz"}},
        {"m_rc", {}},
        {"\"francês\"", {"Pão \"francês\""}},
        {"\"", {"Pão \"francês\""}},
        {"x", {"Supermercado Extra"}},
        {"☕", {"Café ☕ com 🍰 bolo"}},
        {"🍰 CAFE", {"Café ☕ com 🍰 bolo"}},
        {descricao_300, {descricao_300}},
        {"INICIO" + std::string(288, 'K') + "FIM", {descricao_300}},
        {"'; DROP TABLE lancamentos; --", {}},
        {"ipva OR merc", {}},
        {"NEAR(ipva merc)", {}},
        {"ipva*", {}},
        {"dela", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(descricoes(c.texto), c.esperado);
    }
    // Twelve rows plus bia's one. It shows that the DROP TABLE text was only searched for and that
    // no search changed the table.
    EXPECT_EQ(valor(*estado, "SELECT COUNT(*) FROM lancamentos"), "13");
}

// Filters combine, and both value bounds are inclusive: 600 to 800 brings the rows of 800, 700 and
// 600, which add up to 2100. A null or empty texto filters nothing.
TEST_F(BuscarLancamentos, FiltrosContagemESomas) {
    struct Caso {
        Json b;
        V esperado;
        // In centavos. A refused or uncounted transfer would look the same here, which is why the
        // list of descriptions is checked too.
        int64_t entradas, saidas;
    } casos[] = {
        {{{"texto", "ipva"}}, {"IPVA 2025", "ipva 2024 parcela"}, 0, 200000},
        {{{"texto", "ipva"}, {"inicio", "2025-01-01"}, {"fim", "2025-12-31"}}, {"IPVA 2025"}, 0, 150000},
        // Valor absoluto: entradas e saídas a partir de R$ 1.000,00.
        {{{"valor_min", 100000}}, {"Salário", "IPVA 2025"}, 500000, 150000},
        {{{"valor_max", 800}, {"valor_min", 600}}, {"Conta_luz", "Pão \"francês\"", "Café ☕ com 🍰 bolo"}, 0, 2100},
        // Transferência em nenhuma das somas.
        {{{"tipo", "transferencia"}}, {"Saque em São Paulo"}, 0, 0},
        {{{"conta_id", carteira}}, {"Saque em São Paulo", "Açaí da esquina"}, 0, 1200},
        {{{"categoria_id", alimentacao}, {"texto", nullptr}}, {"Supermercado Extra"}, 0, 1500},
        {{{"texto", "a"}, {"tipo", "entrada"}}, {"Salário"}, 500000, 0},
        {{{"texto", "luz"}, {"valor_min", 500}}, {"Conta_luz"}, 0, 800},
        {{{"inicio", "2026-03-01"}, {"texto", ""}}, {"Saque em São Paulo", "Açaí da esquina", "Supermercado Extra", "Salário"}, 500000, 2700},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.b.dump());
        auto r = buscar(c.b);
        V d;
        for (const auto& l : r["linhas"]) d.push_back(l["descricao"]);
        EXPECT_EQ(d, c.esperado);
        EXPECT_EQ(r["encontrados"], c.esperado.size());
        EXPECT_EQ(r["soma_entradas"], c.entradas);
        EXPECT_EQ(r["soma_saidas"], c.saidas);
        // Everything fitted within the limit, so there is no next page to ask for.
        EXPECT_TRUE(r["proximo"].is_null());
    }
    // Tudo: as linhas da listagem, com as somas de todas.
    auto tudo = buscar(Json::object());
    EXPECT_EQ(tudo["encontrados"], 12);
    EXPECT_EQ(tudo["soma_entradas"], 500000);
    // The 20000 transfer is left out, which gives 206699; adding any new "saida" to SetUp means
    // adding it here.
    EXPECT_EQ(tudo["soma_saidas"], 1500 + 1200 + 150000 + 50000 + 999 + 800 + 700 + 600 + 500 + 400);
    // Compares the whole row, so search and listing must return the same fields with the same
    // values.
    EXPECT_EQ(tudo["linhas"][0], ok("lancamentos_listar", {{"f", Json::object()}})[0]);
}

// A continuação anda pela data e pelo id: linhas novas no meio não repetem nem pulam nenhuma.
TEST_F(BuscarLancamentos, PaginasEstaveisComLinhasNovas) {
    // Brings the entries of March 12, 11 and 10; the last one, "Supermercado Extra", is where the
    // next page starts from.
    auto primeira = buscar(so_texto("a"), 3);
    ASSERT_EQ(primeira["linhas"].size(), 3u);
    // "a" está em todas: no nome de toda conta.
    EXPECT_EQ(primeira["encontrados"], 12);
    // Uma mais nova que tudo, uma no mesmo dia da última entregue e uma antiga.
    auto ultima = primeira["linhas"][2];
    const std::string mesmo_dia = ultima["data"];
    // Inserted between two pages. The first two sort before the point already reached, the second
    // because its id is higher on the same day, so only the one from 2000 may still appear.
    for (const std::string& data : {std::string("2027-01-01"), mesmo_dia, std::string("2000-01-01")})
        gravar_lancamento(*estado, usuario,
                          {.tipo = "saida", .conta = banco, .valor = 1, .data = data, .descricao = "nova"});
    V vistas;
    for (const auto& l : primeira["linhas"]) vistas.push_back(l["descricao"]);
    Json apos = primeira["proximo"];
    while (!apos.is_null()) {
        auto r = buscar(so_texto("a"), 3, apos);
        for (const auto& l : r["linhas"]) vistas.push_back(l["descricao"]);
        apos = r["proximo"];
    }
    // Rebuilds the expected tail from a single large page, dropping whatever sorts before the last
    // delivered row.
    V esperadas;
    auto todas = buscar(so_texto("a"), 500);
    for (const auto& l : todas["linhas"])
        if (l["data"] <= ultima["data"] && !(l["data"] == ultima["data"] && l["id"] > ultima["id"]))
            esperadas.push_back(l["descricao"]);
    V comeco(vistas.begin(), vistas.begin() + 3);
    // Skips the first of esperadas, since it is that last delivered row and is already among the
    // three in comeco.
    comeco.insert(comeco.end(), esperadas.begin() + 1, esperadas.end());
    EXPECT_EQ(vistas, comeco);
    EXPECT_EQ(vistas.back(), "nova");
    // Three from the first page, the nine left from SetUp and the "nova" from 2000.
    EXPECT_EQ(vistas.size(), 13u);
}

TEST_F(BuscarLancamentos, OutroUsuarioSoVeOQueEDele) {
    // buscar takes no user, so from here on the calls answer for bia.
    entrar(bia);
    auto r = buscar(so_texto("ipva"));
    ASSERT_EQ(r["linhas"].size(), 1u);
    EXPECT_EQ(r["linhas"][0]["descricao"], "IPVA dela");
    EXPECT_EQ(r["soma_saidas"], 9);
    EXPECT_EQ(buscar(Json::object())["encontrados"], 1);
    EXPECT_EQ(buscar(so_texto("merc"))["encontrados"], 0);
}

TEST_F(BuscarLancamentos, RecusasDosArgumentos) {
    const std::string limite = "O limite da busca deve estar entre 1 e 500.";
    EXPECT_EQ(erro("lancamentos_buscar", {{"b", Json::object()}, {"limite", 0}}), limite);
    EXPECT_EQ(erro("lancamentos_buscar", {{"b", Json::object()}, {"limite", 501}}), limite);
    // The continuation is a date, a slash and an id. These are empty, shapeless, without an id,
    // with a letter after the digits, and with an id too large for 64 bits. An empty string is
    // refused, unlike null.
    for (const char* apos : {"", "lixo", "2026-01-01/", "2026-01-01/12a", "2026-01-01/99999999999999999999"})
        EXPECT_EQ(erro("lancamentos_buscar", {{"b", Json::object()}, {"apos", apos}}),
                  "Continuação da busca inválida.");
    EXPECT_EQ(erro("lancamentos_buscar", {{"b", {{"texto", std::string(301, 'a')}}}}),
              "O texto da busca pode ter no máximo 300 caracteres.");
    // The upper limit itself is accepted, as the counterpart to the 501 refused above.
    EXPECT_EQ(buscar(Json::object(), 500)["linhas"].size(), 12u);
}

// O índice anda junto com cada gravação: edição, exclusão, categoria e conta renomeadas ou
// apagadas.
TEST_F(BuscarLancamentos, IndiceNoPassoDasGravacoes) {
    // Takes the newest match, so the text has to find at least one row; with none, get would throw
    // on a null.
    auto id = [&](const char* texto) { return buscar(so_texto(texto))["linhas"][0]["id"].get<int64_t>(); };
    int64_t extra = id("merc");
    // Plain SQL rather than an application command, so the index has to follow the table write
    // itself.
    executar(*estado, "UPDATE lancamentos SET descricao = 'Hortifruti' WHERE id = ?1", {extra});
    EXPECT_EQ(descricoes("merc"), V{});
    EXPECT_EQ(descricoes("fruti"), V{"Hortifruti"});
    executar(*estado, "UPDATE categorias SET nome = 'Feira' WHERE id = ?1", {alimentacao});
    EXPECT_EQ(descricoes("feira"), V{"Hortifruti"});
    EXPECT_EQ(descricoes("alimentacao"), V{});
    // The entry outlives its category and only loses that word; the final count confirms it was
    // not removed.
    executar(*estado, "DELETE FROM categorias WHERE id = ?1", {alimentacao});
    EXPECT_EQ(descricoes("feira"), V{});
    // Both rows must change: one has the account as origin, the other as destination.
    executar(*estado, "UPDATE contas SET nome = 'Bolso' WHERE id = ?1", {carteira});
    EXPECT_EQ(descricoes("bolso"), (V{"Saque em São Paulo", "Açaí da esquina"}));
    ok("lancamento_excluir", {{"id", id("acai")}, {"todas", false}});
    EXPECT_EQ(descricoes("bolso"), V{"Saque em São Paulo"});
    // Thirteen at the start, bia's included, minus the one just deleted.
    EXPECT_EQ(valor(*estado, "SELECT COUNT(*) FROM busca_texto"), "12");
    // O índice concorda com o texto guardado.
    executar(*estado, "INSERT INTO busca_lancamentos (busca_lancamentos, rank) VALUES ('integrity-check', 1)");
}

// Um arquivo da versão 4 ganha a busca preenchida na migração, numa transação só.
TEST(BuscaMigracao, VersaoQuatroGanhaOIndice) {
    PastaTemporaria pasta;
    auto caminho = (pasta.caminho() / "v4.db").string();
    {
        // Lives in an inner block so that this handle is gone before open_database opens the same
        // path.
        auto b = Banco::abrir(caminho);
        ASSERT_TRUE(b);
        // Stops at step 4, leaving step 5 for open_database to apply over existing data.
        for (const auto& passo : passos_migracao)
            if (passo.versao <= 4) executar(*b, passo.script);
        executar(*b,
                 "PRAGMA user_version = 4;"
                 "INSERT INTO usuarios (nome, login, senha_hash, recuperacao_hash) VALUES ('A', 'a', 'x', 'x');"
                 "INSERT INTO contas (usuario_id, nome, tipo) VALUES (1, 'Itaú', 'banco');"
                 "INSERT INTO lancamentos (usuario_id, tipo, conta_id, descricao, valor, data) "
                 "VALUES (1, 'saida', 1, 'IPVA São Paulo', 10, '2020-01-01'), (1, 'saida', 1, 'Pão', 5, '2020-01-02');");
    }
    auto b = open_database(caminho);
    ASSERT_TRUE(b);
    EXPECT_EQ(valor(*b, "PRAGMA user_version"), "5");
    // Stored without accents or capitals, one part per line. The empty lines are the category and
    // the destination account, which these entries lack.
    EXPECT_EQ(valor(*b, "SELECT group_concat(texto, '|') FROM busca_texto"),
              "ipva sao paulo\n\nitau\n|pao\n\nitau\n");
    EXPECT_EQ(valor(*b, "SELECT group_concat(rowid) FROM busca_lancamentos WHERE busca_lancamentos MATCH '\"itau\"'"),
              "1,2");
}

}  // namespace
