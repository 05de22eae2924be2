/*
 * Drives the category commands (save, list, delete) through their JSON interface and compares the
 * replies and refusal texts exactly. The fixture logs in a user before the test body runs, and its
 * small helpers build a payload, save it and read the list back. A change that must not happen is
 * checked by reading the list again, since a reply alone does not show what was stored.
 */
#include <gtest/gtest.h>

#include "apoio/comandos.hpp"
#include "apoio/texto.hpp"
#include "lib/texto.hpp"

namespace {

class CategoriasTeste : public TesteComandos {
  protected:
    void SetUp() override {
        TesteComandos::SetUp();
        ana = criar_e_entrar("ana");
    }
    static Json entrada(const std::string& nome, const std::string& tipo) {
        return {{"nome", nome}, {"tipo", tipo}, {"cor", "#64748b"}};
    }
    int64_t salvar(const Json& c) { return ok("categoria_salvar", {{"c", c}}).get<int64_t>(); }
    Json listar() { return ok("categorias_listar"); }

    int64_t ana = 0;
};

TEST_F(CategoriasTeste, ListaSemDistinguirMaiusculasEAcentuadasPorUltimo) {
    // A new user may already have categories, and the exact comparisons below need an empty list
    // to start from.
    for (const auto& c : listar()) ok("categoria_excluir", {{"id", c["id"]}});
    EXPECT_EQ(listar(), Json::array());

    auto zebra = salvar(entrada("Zebra", "entrada"));
    salvar(entrada("Água", "saida"));
    salvar(entrada("alimentação", "saida"));
    auto lista = listar();
    std::vector<std::string> nomes;
    for (const auto& c : lista) nomes.push_back(c["nome"]);
    // Letter case is ignored for plain letters, so "alimentação" precedes "Zebra"; "Á" starts with
    // a byte above the ASCII range and sorts last.
    EXPECT_EQ(nomes, (std::vector<std::string>{"alimentação", "Zebra", "Água"}));
    // Comparing the dumped text also pins the key order and the number format, which a JSON
    // comparison could let through.
    EXPECT_EQ(lista[1].dump(), R"({"id":)" + std::to_string(zebra) +
                                   R"(,"nome":"Zebra","tipo":"entrada","cor":"#64748b"})");
}

TEST_F(CategoriasTeste, SalvarRecusaNomeAntesDoTipo) {
    auto antes = listar();
    // The last case is wrong in both fields and expects the name message, which proves the name is
    // checked first. U+3000 counts as blank.
    struct Caso {
        const char* nome;
        const char* tipo;
        const char* esperado;
    } casos[] = {
        {"Feira", "Saida", "Tipo de categoria inválido."},
        {"Feira", "", "Tipo de categoria inválido."},
        {"   ", "saida", "Informe o nome da categoria."},
        {"\u3000\t", "Saida", "Informe o nome da categoria."},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(erro("categoria_salvar", {{"c", entrada(caso.nome, caso.tipo)}}), caso.esperado)
            << caso.nome << "/" << caso.tipo;
    EXPECT_EQ(listar(), antes);
}

TEST_F(CategoriasTeste, NomeDeAteCentoEVinteCaracteres) {
    int64_t feira = salvar(entrada("Feira", "saida"));
    // The limit counts characters after trimming, not bytes: 120 "é" take 240 bytes in UTF-8 and
    // pass. The last case also has a bad type, so length is checked before type.
    struct Caso {
        std::string nome;
        std::string tipo;
        bool alterar;
        const char* esperado;  // nullptr: aceita
    } casos[] = {
        {vezes("a", 120), "saida", false, nullptr},
        {"\u3000" + vezes("é", 120) + " ", "entrada", true, nullptr},
        {vezes("a", 121), "saida", false, "O nome pode ter no máximo 120 caracteres."},
        {vezes("é", 121), "Saida", true, "O nome pode ter no máximo 120 caracteres."},
    };
    for (const auto& caso : casos) {
        auto antes = listar();
        auto c = entrada(caso.nome, caso.tipo);
        // An id in the payload turns the save into a change, so the limit is tried on both paths.
        if (caso.alterar) c["id"] = feira;
        if (caso.esperado) {
            EXPECT_EQ(erro("categoria_salvar", {{"c", c}}), caso.esperado) << caso.nome;
            EXPECT_EQ(listar(), antes);
            continue;
        }
        int64_t id = salvar(c);
        bool achou = false;
        for (const auto& l : listar())
            if (l["id"] == id) achou = l["nome"] == aparar(caso.nome);
        EXPECT_TRUE(achou) << caso.nome;
    }
}

TEST_F(CategoriasTeste, AlterarAparaONomeEIgnoraCategoriaDeOutroUsuario) {
    auto id = salvar(entrada("Feira", "saida"));
    auto c = entrada("  Feirinha ", "entrada");
    c["id"] = id;
    EXPECT_EQ(salvar(c), id);

    entrar(criar_usuario("bia"));
    c["nome"] = "Da Bia";
    // Saving over another user's category returns the id as if it had worked, and deleting it
    // returns null. What was kept shows up after logging back in as the owner.
    EXPECT_EQ(salvar(c), id);
    EXPECT_TRUE(ok("categoria_excluir", {{"id", id}}).is_null());

    entrar(ana);
    bool achou = false;
    for (const auto& l : listar()) {
        if (l["id"] != id) continue;
        achou = true;
        EXPECT_EQ(l["nome"], "Feirinha");
        EXPECT_EQ(l["tipo"], "entrada");
    }
    EXPECT_TRUE(achou);
}

TEST_F(CategoriasTeste, ExcluirSoltaLancamentosEContasFixas) {
    auto categoria = salvar(entrada("Feira", "saida"));
    auto conta = ok("contas_listar", {{"todas", true}})[0]["id"].get<int64_t>();
    auto lanc = gravar_lancamento(*estado, ana,
                                  {.tipo = "saida",
                                   .conta = conta,
                                   .valor = 100,
                                   .data = "2026-03-01",
                                   .categoria = categoria});
    auto fixa = gravar_recorrencia(*estado, ana, conta, categoria);

    EXPECT_TRUE(ok("categoria_excluir", {{"id", categoria}}).is_null());
    // The rows must survive with a null category: a deleted row would give an empty array, not one
    // object.
    for (auto [sql, id] : {std::pair{"SELECT categoria_id FROM lancamentos WHERE id = ?1", lanc},
                           std::pair{"SELECT categoria_id FROM recorrencias WHERE id = ?1", fixa}})
        EXPECT_EQ(linhas(*estado, sql, {id}), Json::array({{{"categoria_id", nullptr}}})) << sql;
}

}  // namespace
