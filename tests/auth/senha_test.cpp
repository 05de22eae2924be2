/*
 * Covers the two ways of replacing a password: with the current one while signed in, and with the
 * recovery key while signed out. Both end the remembered sessions, but only the first leaves the
 * user signed in. Each test first tries the refusals and checks that the session row survived
 * them, then makes the change and checks that the old token is dead.
 */
#include <gtest/gtest.h>

#include "apoio/auth.hpp"
#include "apoio/conferencias.hpp"

TEST_F(TesteAuth, TrocaDeSenhaEncerraAsSessoesLembradas) {
    cadastrar("ana", "abcd");
    std::string token = entrar_com("ana", "abcd", true)["token"];

    EXPECT_EQ(erro("auth_trocar_senha", {{"atual", "abcd"}, {"nova", "efg"}}),
              "A senha precisa ter pelo menos 4 caracteres.");
    // The current password is compared exactly as typed, so a trailing space makes it wrong.
    EXPECT_EQ(erro("auth_trocar_senha", {{"atual", "abcd "}, {"nova", "efgh"}}),
              "Senha atual incorreta.");
    EXPECT_EQ(valor(*estado, "SELECT COUNT(*) FROM sessoes"), "1");

    EXPECT_EQ(ok("auth_trocar_senha", {{"atual", "abcd"}, {"nova", "efgh"}}), nullptr);
    EXPECT_EQ(valor(*estado, "SELECT COUNT(*) FROM sessoes"), "0");
    // A entrada atual continua; o token guardado não serve mais.
    EXPECT_TRUE(require_user(*estado));
    EXPECT_EQ(ok("auth_entrar_token", {{"token", token}}), nullptr);
    EXPECT_EQ(erro("auth_entrar", {{"login", "ana"}, {"senha", "abcd"}, {"manter", false}}),
              "Usuário ou senha incorretos.");
    entrar_com("ana", "efgh");

    // Signing out clears the current user, and then even the correct current password is refused.
    ok("auth_sair", {{"token", nullptr}});
    EXPECT_EQ(erro("auth_trocar_senha", {{"atual", "efgh"}, {"nova", "ijkl"}}),
              "Sessão expirada. Entre novamente.");
}

TEST_F(TesteAuth, RecuperacaoPelaChave) {
    std::string chave = cadastrar("ana", "abcd");
    std::string token = entrar_com("ana", "abcd", true)["token"];
    // Kept to show at the end that recovery does not replace the key.
    std::string recuperacao = valor(*estado, "SELECT recuperacao_hash FROM usuarios");
    // Signing out with a null token leaves the remembered session in place, so its later removal
    // can be credited to the recovery.
    ok("auth_sair", {{"token", nullptr}});

    // Um caractere trocado por outro do alfabeto.
    std::string errada = chave;
    // Position 7 falls on a symbol: in groups of five the hyphens are at 5, 11 and 17. Picking A
    // or B by what is there guarantees a different key.
    errada[7] = errada[7] == 'A' ? 'B' : 'A';
    struct Caso {
        const char* login;
        std::string chave;
        const char* nova;
        const char* mensagem;
        uint64_t conferencias;  // Argon2id: o login desconhecido custa o mesmo que a chave errada
    } casos[] = {
        {"quem", chave, "abc", "A senha precisa ter pelo menos 4 caracteres.", 0},
        {"quem", chave, "efgh", "Usuário ou chave de recuperação incorretos.", 1},
        {"ana", errada, "efgh", "Usuário ou chave de recuperação incorretos.", 1},
    };
    for (const auto& c : casos) {
        // The counter is cumulative, so each row compares the difference. The short password costs
        // no Argon2id because it is refused before the login is looked up.
        auto antes = conferencias_feitas();
        EXPECT_EQ(
            erro("auth_recuperar", {{"login", c.login}, {"chave", c.chave}, {"nova", c.nova}}),
            c.mensagem)
            << c.login << " " << c.chave;
        EXPECT_EQ(conferencias_feitas() - antes, c.conferencias) << c.login << " " << c.chave;
    }
    EXPECT_EQ(valor(*estado, "SELECT COUNT(*) FROM sessoes"), "1");

    std::string digitada;
    // Types the key back in lower case without hyphens, as a person might. The cast is needed
    // because tolower is undefined for negative char values.
    for (char c : chave)
        if (c != '-') digitada += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(ok("auth_recuperar", {{"login", " ANA "}, {"chave", digitada}, {"nova", "efgh"}}),
              nullptr);

    // Ninguém entra por aqui; as sessões lembradas acabam; a chave continua a mesma.
    EXPECT_FALSE(require_user(*estado));
    EXPECT_EQ(valor(*estado, "SELECT COUNT(*) FROM sessoes"), "0");
    EXPECT_EQ(ok("auth_entrar_token", {{"token", token}}), nullptr);
    EXPECT_EQ(valor(*estado, "SELECT recuperacao_hash FROM usuarios"), recuperacao);
    entrar_com("ana", "efgh");
}
