/*
 * Exercises registration through the auth commands and then checks the rows it left behind. It
 * covers what is trimmed and seeded, the order in which bad input is refused, and the length
 * limits. A successful registration also signs the user in, which is why the tests read the new id
 * from require_user.
 */
#include <gtest/gtest.h>

#include "apoio/auth.hpp"
#include "apoio/texto.hpp"
#include "apoio/conferencias.hpp"
#include "auth/chave_recuperacao.hpp"
#include "auth/segredo.hpp"

TEST_F(TesteAuth, CadastroAparaSemeiaETornaOUsuarioAtual) {
    // Asked before and after registering, so the change to true is known to come from it.
    EXPECT_EQ(ok("auth_tem_usuario"), false);
    // Quatro letras acentuadas passam de quatro bytes e bastam.
    std::string chave = cadastrar(" \tana\u00a0", "çãõé", "  Ana Souza ");
    EXPECT_TRUE(std::regex_match(chave, forma_chave)) << chave;
    EXPECT_EQ(ok("auth_tem_usuario"), true);

    auto id = require_user(*estado);
    ASSERT_TRUE(id) << id.error().texto;
    // Both fields were typed with surrounding blanks, a tab and a no-break space among them; they
    // are stored trimmed.
    EXPECT_EQ(valor(*estado, "SELECT nome || '|' || login FROM usuarios WHERE id = ?1", {*id}),
              "Ana Souza|ana");
    EXPECT_TRUE(verify_secret(
        "çãõé", valor(*estado, "SELECT senha_hash FROM usuarios WHERE id = ?1", {*id})));
    // Guarda-se o hash da chave normalizada, nunca a chave.
    std::string recuperacao =
        valor(*estado, "SELECT recuperacao_hash FROM usuarios WHERE id = ?1", {*id});
    // The stored hash matches only what normalize_recovery_key returns, so recovery has to
    // normalize the typed key in the same way before checking it.
    EXPECT_TRUE(verify_secret(normalize_recovery_key(chave), recuperacao));
    EXPECT_EQ(recuperacao.find(chave), std::string::npos);

    // The seed for a new user is 16 categories and one wallet account; a change to the seed has to
    // be reflected here.
    EXPECT_EQ(valor(*estado, "SELECT COUNT(*) FROM categorias WHERE usuario_id = ?1", {*id}), "16");
    EXPECT_EQ(
        valor(*estado, "SELECT group_concat(nome || ':' || tipo) FROM contas WHERE usuario_id = ?1",
              {*id}),
        "Carteira:carteira");
}

TEST_F(TesteAuth, CadastroRecusadoNaoGravaNada) {
    // The rows also fix the order of the checks: with everything wrong, as in the third, the
    // missing name is reported, not the short password. The password is counted in characters, so
    // the last one is refused with three letters although it takes six bytes.
    struct Caso {
        const char* nome;
        const char* login;
        const char* senha;
        const char* mensagem;
    } antes_do_hash[] = {
        {"   ", "ana", "abcd", "Preencha nome e usuário."},
        {"Ana", "\u3000 ", "abcd", "Preencha nome e usuário."},
        {"", "", "ab", "Preencha nome e usuário."},
        {"Ana", "ana", "abc", "A senha precisa ter pelo menos 4 caracteres."},
        {"Ana", "ana", "áéí", "A senha precisa ter pelo menos 4 caracteres."},
    };
    for (const auto& c : antes_do_hash)
        EXPECT_EQ(
            erro("auth_cadastrar", {{"nome", c.nome}, {"login", c.login}, {"senha", c.senha}}),
            c.mensagem)
            << c.nome << "|" << c.login << "|" << c.senha;
    EXPECT_EQ(ok("auth_tem_usuario"), false);
    EXPECT_FALSE(require_user(*estado));

    cadastrar("ana");
    int64_t primeiro = *require_user(*estado);
    // Logins are compared after trimming and without regard to case, so both spellings collide
    // with ana.
    for (const char* repetido : {"ANA", "  Ana  "})
        EXPECT_EQ(
            erro("auth_cadastrar", {{"nome", "Outra"}, {"login", repetido}, {"senha", "efgh"}}),
            "Já existe um usuário com esse nome de acesso.")
            << repetido;
    EXPECT_EQ(valor(*estado, "SELECT COUNT(*) FROM usuarios"), "1");
    EXPECT_EQ(valor(*estado, "SELECT COUNT(*) FROM categorias"), "16");
    // A refused registration must not change who is signed in.
    EXPECT_EQ(*require_user(*estado), primeiro);
}

TEST_F(TesteAuth, CadastroLimitaNomeELoginMasAEntradaNao) {
    // Recusas antes de qualquer Argon2id.
    struct Caso {
        // The names are built at run time, so the struct has to own them; a const char* would
        // point into a destroyed temporary.
        std::string nome;
        std::string login;
        const char* senha;
        const char* mensagem;
    } casos[] = {
        {vezes("a", 121), "ana", "abcd", "O nome pode ter no máximo 120 caracteres."},
        {vezes("é", 121), vezes("ç", 61), "ab", "O nome pode ter no máximo 120 caracteres."},
        {"Ana", vezes("a", 61), "abcd", "O usuário pode ter no máximo 60 caracteres."},
        {"Ana", vezes("ç", 61), "ab", "O usuário pode ter no máximo 60 caracteres."},
        {" ", vezes("ç", 61), "abcd", "Preencha nome e usuário."},
    };
    // Rows with several faults show the precedence: blank fields, then name length, then login
    // length, then password.
    for (const auto& c : casos)
        EXPECT_EQ(
            erro("auth_cadastrar", {{"nome", c.nome}, {"login", c.login}, {"senha", c.senha}}),
            c.mensagem)
            << c.nome << "|" << c.login;
    EXPECT_EQ(ok("auth_tem_usuario"), false);

    // No limite, com letras de dois bytes e espaço nas pontas.
    cadastrar(" " + vezes("ç", 60) + "\u00a0", "abcd", vezes("é", 120) + "\t");
    // The login has 60 letters in 120 bytes and the name 120 letters in 240 bytes, so the limits
    // count characters, after trimming.
    int64_t id = *require_user(*estado);
    EXPECT_EQ(valor(*estado, "SELECT nome || '|' || login FROM usuarios WHERE id = ?1", {id}),
              vezes("é", 120) + "|" + vezes("ç", 60));

    // Na entrada, um login longo demais é só um login desconhecido: mesma resposta, mesmo
    // Argon2id. E quem já tinha um login assim antes do limite continua entrando.
    auto antes = conferencias_feitas();
    EXPECT_EQ(
        erro("auth_entrar", {{"login", vezes("ç", 61)}, {"senha", "abcd"}, {"manter", false}}),
        "Usuário ou senha incorretos.");
    EXPECT_EQ(conferencias_feitas() - antes, 1u);
    // Written by SQL because the command would refuse a login of 61 characters.
    executar(*estado, "UPDATE usuarios SET login = ?1 WHERE id = ?2", {vezes("ç", 61), id});
    EXPECT_EQ(entrar_com(vezes("ç", 61), "abcd")["id"], id);
}
