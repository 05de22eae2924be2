#include <gtest/gtest.h>

#include "apoio/auth.hpp"
#include "apoio/conferencias.hpp"

TEST_F(TesteAuth, EntrarRespondeOLoginGuardado) {
    cadastrar("ana", "abcd", "Ana");
    int64_t ana = *require_user(*estado);
    int64_t bia = criar_e_entrar("bia");

    // Login desconhecido faz o mesmo Argon2id que uma senha errada: o tempo não o entrega.
    struct Caso {
        const char* login;
        const char* senha;
    } casos[] = {{"ana", "abcd "}, {"ana", "ABCD"}, {"ana", "abc"}, {"quem", "abcd"}, {"", ""}};
    for (const auto& c : casos) {
        auto antes = conferencias_feitas();
        EXPECT_EQ(erro("auth_entrar", {{"login", c.login}, {"senha", c.senha}, {"manter", true}}),
                  "Usuário ou senha incorretos.")
            << c.login << " " << c.senha;
        EXPECT_EQ(conferencias_feitas() - antes, 1u) << c.login << " " << c.senha;
    }
    EXPECT_EQ(*require_user(*estado), bia);

    auto r = entrar_com("  ANA ", "abcd");
    EXPECT_EQ(r, (Json{{"id", ana}, {"nome", "Ana"}, {"login", "ana"}}));
    EXPECT_FALSE(r.contains("token"));
    EXPECT_EQ(*require_user(*estado), ana);
    EXPECT_EQ(valor(*estado, "SELECT COUNT(*) FROM sessoes"), "0");
}

TEST_F(TesteAuth, TokensLembrados) {
    cadastrar("ana", "abcd");
    int64_t ana = *require_user(*estado);
    auto primeira = entrar_com("ana", "abcd", true);
    auto segunda = entrar_com("ana", "abcd", true);
    std::string t1 = primeira["token"], t2 = segunda["token"];
    EXPECT_EQ(primeira, (Json{{"id", ana}, {"nome", "Ana"}, {"login", "ana"}, {"token", t1}}));
    EXPECT_TRUE(std::regex_match(t1, forma_token)) << t1;
    EXPECT_NE(t1, t2);
    EXPECT_EQ(valor(*estado, "SELECT COUNT(*) FROM sessoes WHERE usuario_id = ?1", {ana}), "2");
    EXPECT_EQ(valor(*estado, "SELECT segredo_hash FROM sessoes LIMIT 1")
                  .rfind("$argon2id$v=19$m=19456,t=2,p=1$", 0),
              0u);

    ok("auth_sair", {{"token", nullptr}});
    EXPECT_EQ(ok("auth_entrar_token", {{"token", t1}}),
              (Json{{"id", ana}, {"nome", "Ana"}, {"login", "ana"}}));
    EXPECT_EQ(*require_user(*estado), ana);

    std::string segredo = t1.substr(t1.find('.') + 1);
    std::string trocado = t1;
    trocado.back() = trocado.back() == '0' ? '1' : '0';
    for (const std::string& falso :
         {std::string(), segredo, "ana." + segredo, "1x." + segredo, "999." + segredo, trocado})
        EXPECT_EQ(ok("auth_entrar_token", {{"token", falso}}), nullptr) << falso;

    // Sair com um token encerra só aquela sessão.
    EXPECT_EQ(ok("auth_sair", {{"token", t1}}), nullptr);
    EXPECT_FALSE(require_user(*estado));
    EXPECT_EQ(ok("auth_entrar_token", {{"token", t1}}), nullptr);
    EXPECT_EQ(ok("auth_entrar_token", {{"token", "+" + t2}})["id"], ana);
}

TEST_F(TesteAuth, SairComSessaoAlheiaNaoApagaNada) {
    cadastrar("ana", "abcd");
    std::string token = entrar_com("ana", "abcd", true)["token"];
    std::string id = token.substr(0, token.find('.'));
    criar_e_entrar("bia");

    for (const std::string& alheio :
         {id + "." + std::string(64, '0'), id + ".", id, std::string("x")})
        EXPECT_EQ(ok("auth_sair", {{"token", alheio}}), nullptr) << alheio;
    EXPECT_EQ(valor(*estado, "SELECT COUNT(*) FROM sessoes"), "1");
    EXPECT_FALSE(require_user(*estado));
    EXPECT_EQ(erro("auth_trocar_senha", {{"atual", "abcd"}, {"nova", "efgh"}}),
              "Sessão expirada. Entre novamente.");
    EXPECT_EQ(ok("auth_sair", Json::object()), nullptr);
}

// Um hash guardado com outros parâmetros (de um arquivo de antes da conferência na
// restauração) nunca é calculado: 4 GiB ou 3000 passes travariam o programa. A entrada, a
// recuperação, o token lembrado e a troca de senha recusam como a uma senha errada, e a
// conferência que acontece é só a de engano, nos parâmetros do programa.
TEST_F(TesteAuth, HashComOutrosParametrosNaoEConferido) {
    cadastrar("ana", "segredo");
    int64_t ana = *require_user(*estado);
    std::string token = entrar_com("ana", "segredo", true)["token"];
    const std::string sal_e_hash =
        "$c2FsdHNhbHRzYWx0c2FsdA$cnkSpSHYQ+mXBg6HVFS4aETIkrGILa2pY/3lIAj8qwc";
    const std::string forjados[] = {
        "$argon2id$v=19$m=4194304,t=2,p=1" + sal_e_hash,
        "$argon2id$v=19$m=19456,t=3000,p=1" + sal_e_hash,
        "$argon2id$v=19$m=19456,t=2,p=4" + sal_e_hash,
        "$argon2i$v=19$m=19456,t=2,p=1" + sal_e_hash,
        "$argon2id$v=16$m=19456,t=2,p=1" + sal_e_hash,
        // Confere de verdade com "segredo", mas não foi o programa que a escreveu.
        referencia_duas_faixas,
    };
    for (const auto& forjado : forjados) {
        SCOPED_TRACE(forjado);
        executar(*estado,
                 "UPDATE usuarios SET senha_hash = ?1, recuperacao_hash = ?1 WHERE id = ?2;",
                 {forjado, ana});
        executar(*estado, "UPDATE sessoes SET segredo_hash = ?1", {forjado});
        auto antes = conferencias_feitas();
        EXPECT_EQ(erro("auth_entrar", {{"login", "ana"}, {"senha", "segredo"}, {"manter", false}}),
                  "Usuário ou senha incorretos.");
        EXPECT_EQ(erro("auth_recuperar", {{"login", "ana"}, {"chave", "segredo"}, {"nova", "abcd"}}),
                  "Usuário ou chave de recuperação incorretos.");
        // Só a entrada e a recuperação fazem a de engano, para custar o mesmo que um erro.
        EXPECT_EQ(conferencias_feitas() - antes, 2u);
        EXPECT_EQ(ok("auth_entrar_token", {{"token", token}}), nullptr);
        entrar(ana);
        EXPECT_EQ(erro("auth_trocar_senha", {{"atual", "segredo"}, {"nova", "abcd"}}),
                  "Senha atual incorreta.");
        EXPECT_EQ(conferencias_feitas() - antes, 2u);
        EXPECT_EQ(conferencias_caras(), 0u);
    }
}
