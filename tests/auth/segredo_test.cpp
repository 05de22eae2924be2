/*
 * Tests the secret primitives without a database: hashing and verifying, the exact form of a
 * stored hash, the password rule, recovery keys and token parsing. Most tests run a table of
 * inputs through one function. verify_secret accepts any well-formed Argon2id parameters, while
 * hash_do_programa accepts only the ones the program writes, so the same reference strings pass
 * one and fail the other.
 */
#include "auth/segredo.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "apoio/auth.hpp"
#include "auth/chave_recuperacao.hpp"
#include "auth/senha.hpp"
#include "auth/token.hpp"

TEST(Segredo, HashTemOsParametrosFixosESalNovo) {
    auto a = hash_secret("segredo");
    auto b = hash_secret("segredo");
    ASSERT_TRUE(a && b);
    // The salt is 16 bytes and the hash 32, which in unpadded base64 take 22 and 43 characters.
    // The cost is 19456 KiB of memory, two passes and one lane.
    const std::regex phc(
        R"(\$argon2id\$v=19\$m=19456,t=2,p=1\$[A-Za-z0-9+/]{22}\$[A-Za-z0-9+/]{43})");
    EXPECT_TRUE(std::regex_match(*a, phc)) << *a;
    // O de engano custa o mesmo e não confere com nada.
    EXPECT_TRUE(std::regex_match(hash_de_engano, phc));
    // A null pointer stands for no stored hash: the answer is false whatever the secret.
    for (const char* s : {"", "segredo"}) EXPECT_FALSE(verify_secret_ou_engano(s, nullptr)) << s;
    EXPECT_TRUE(verify_secret_ou_engano("segredo", &*a));
    // Equal secrets give different strings because each call draws its own salt, so hashes can
    // only be checked with verify_secret, not compared.
    EXPECT_NE(*a, *b);
    EXPECT_TRUE(verify_secret("segredo", *a));
    EXPECT_FALSE(verify_secret("segredo ", *a));
    EXPECT_FALSE(verify_secret("Segredo", *a));
}

TEST(Segredo, ConferePelosParametrosDaPropriaString) {
    // These references differ in lanes or hash length, so verification has to take its parameters
    // from the string and not from the program's constants.
    for (const char* phc : {referencia_padrao, referencia_duas_faixas, referencia_hash_curto}) {
        EXPECT_TRUE(verify_secret("segredo", phc)) << phc;
        EXPECT_FALSE(verify_secret("segredx", phc)) << phc;
    }
}

// Só a forma que o programa grava é conferida na entrada; a restauração recusa as outras.
TEST(Segredo, FormaDoProgramaEhExata) {
    auto novo = hash_secret("segredo");
    ASSERT_TRUE(novo);
    const std::string padrao = referencia_padrao;
    // Some refused rows keep the right total length: 21 plus 44 characters instead of 22 plus 43,
    // or t=02 paid for by a hash one character shorter. A length check alone would let them
    // through. The accepted row of repeated letters shows that only the form is examined, not
    // whether the hash came from a real secret.
    struct Caso {
        std::string phc;
        bool do_programa;
    } casos[] = {
        {*novo, true},
        {hash_de_engano, true},
        {padrao, true},
        {referencia_duas_faixas, false},
        {referencia_hash_curto, false},
        {padrao + "A", false},
        {padrao.substr(0, padrao.size() - 1), false},
        {padrao.substr(0, padrao.size() - 1) + "=", false},
        {"$argon2id$v=19$m=19456,t=2,p=1$" + std::string(22, 'a') + "$" + std::string(43, 'b'),
         true},
        {"$argon2id$v=19$m=19456,t=2,p=1$" + std::string(21, 'a') + "$" + std::string(44, 'b'),
         false},
        {"$argon2id$v=19$m=19456,t=02,p=1$" + std::string(22, 'a') + "$" + std::string(42, 'b'),
         false},
        {"", false},
    };
    for (const auto& c : casos) EXPECT_EQ(hash_do_programa(c.phc), c.do_programa) << c.phc;
}

TEST(Segredo, StringMalformadaEhFalsaSemErro) {
    const std::string valida = referencia_hash_curto;
    // The last row has a valid hash followed by a zero byte and more text. Code that reads it as a
    // C string would stop at the zero and accept it, so the full length has to count.
    const std::string casos[] = {
        "",
        "lixo",
        "$argon2id$",
        "$argon2id$v=19$m=1024,t=3,p=1$c2FsdHNhbHQ$",
        valida.substr(0, valida.size() - 1),
        // Os mesmos sal e hash com outro número de passes não conferem.
        "$argon2id$v=19$m=1024,t=2,p=1$c2FsdHNhbHQ$HHq5h8lEbZMdkNAwgiyxEA",
        "$argon2id$v=19$m=abc,t=3,p=1$c2FsdHNhbHQ$HHq5h8lEbZMdkNAwgiyxEA",
        "$argon9$v=19$m=1024,t=3,p=1$c2FsdHNhbHQ$HHq5h8lEbZMdkNAwgiyxEA",
        valida + std::string(1, '\0') + "resto",
    };
    for (const auto& phc : casos) EXPECT_FALSE(verify_secret("segredo", phc)) << phc;
}

TEST(Segredo, SenhaContaCaracteresComoDigitados) {
    struct Caso {
        const char* senha;
        bool aceita;
    } casos[] = {
        {"abcd", true}, {"abc", false}, {"áéíó", true}, {"áéí", false},
        {"    ", true}, {" ab ", true}, {"", false},    {"日本語", false},
    };
    for (const auto& c : casos) {
        // Nothing is trimmed: four spaces are a valid password. Three Japanese characters are
        // refused although they take nine bytes.
        auto r = validate_password(c.senha);
        EXPECT_EQ(r ? "" : r.error().texto,
                  c.aceita ? "" : "A senha precisa ter pelo menos 4 caracteres.")
            << c.senha;
    }
}

TEST(Segredo, ChaveDeRecuperacaoUsaOAlfabetoInteiro) {
    std::set<char> vistos;
    // With 2000 keys, the chance that a symbol in use never shows up is negligible.
    for (int i = 0; i < 2000; ++i) {
        std::string chave = new_recovery_key();
        ASSERT_TRUE(std::regex_match(chave, forma_chave)) << chave;
        for (char c : chave)
            if (c != '-') vistos.insert(c);
    }
    EXPECT_EQ(std::string(vistos.begin(), vistos.end()), "23456789ABCDEFGHJKLMNPQRSTUVWXYZ");
}

TEST(Segredo, ChaveNormalizada) {
    struct Caso {
        const char* digitada;
        const char* normalizada;
    } casos[] = {
        {"ABCDE-FGHJK-LMNPQ-RSTUV", "ABCDEFGHJKLMNPQRSTUV"},
        {"abcde fghjk\tlmnpq_rstuv", "ABCDEFGHJKLMNPQRSTUV"},
        {" 23456-789ab ", "23456789AB"},
        {"çã-o1", "O1"},
        {"", ""},
    };
    // Only ASCII letters and digits survive, in upper case. O and 1 are kept even though no
    // generated key has them; they are not turned into look-alikes.
    for (const auto& c : casos)
        EXPECT_EQ(normalize_recovery_key(c.digitada), c.normalizada) << c.digitada;
}

TEST(Segredo, LeituraDoToken) {
    struct Caso {
        const char* token;
        std::optional<int64_t> sessao;
        const char* segredo;
    } casos[] = {
        {"17.abc", 17, "abc"},
        {"+17.abc", 17, "abc"},
        {"-3.x", -3, "x"},
        {"1.2.3", 1, "2.3"},
        {"5.", 5, ""},
        {"9223372036854775807.s", INT64_MAX, "s"},
        {"-9223372036854775808.s", INT64_MIN, "s"},
        {"9223372036854775808.s", std::nullopt, ""},
        {"", std::nullopt, ""},
        {"17", std::nullopt, ""},
        {".abc", std::nullopt, ""},
        {"+.abc", std::nullopt, ""},
        {"+-1.abc", std::nullopt, ""},
        {"--1.abc", std::nullopt, ""},
        {" 1.abc", std::nullopt, ""},
        {"1 .abc", std::nullopt, ""},
        {"0x1.abc", std::nullopt, ""},
        {"um.abc", std::nullopt, ""},
    };
    for (const auto& c : casos) {
        // The split is at the first dot, so 1.2.3 gives session 1 and secret 2.3. One sign is
        // allowed before the digits, spaces are not, and a number one past the 64-bit maximum is
        // refused instead of wrapping.
        auto lido = ler_token(c.token);
        // This must stop the test on a mismatch, because the lines below dereference both
        // optionals.
        ASSERT_EQ(lido.has_value(), c.sessao.has_value()) << c.token;
        if (!lido) continue;
        EXPECT_EQ(lido->sessao, *c.sessao) << c.token;
        EXPECT_EQ(lido->segredo, c.segredo) << c.token;
    }
}
