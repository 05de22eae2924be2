/*
 * Checks how the command registry decodes a JSON body into typed arguments, runs the registered
 * function and reports refusals. SetUp registers small probe functions on top of the TesteComandos
 * fixture, and the tests call them by name. sonda and precisa_usuario count their runs in
 * execucoes, which lets a test prove that a refused call never reached the function.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "apoio.hpp"

namespace {

struct Registrozinho {
    std::optional<int64_t> id;
    std::string nome;
};

// Decodes the last argument of sonda. An absent id stays empty, while an absent nome is an error,
// as the cases below show.
DetalheErro decodificar(const Json& v, Registrozinho& r) {
    return Campos(v, "Registrozinho").campo("id", r.id).campo("nome", r.nome).erro();
}

int execucoes = 0;

// Returns every decoded argument, so one comparison of the output covers all the conversions.
Resultado<Json> sonda(AppState&, int64_t n, std::optional<std::string> t, bool b, Int32 a, Uint32 p,
                      Registrozinho r) {
    ++execucoes;
    return Json{{"n", n},       {"t", t},     {"b", b},        {"a", a.valor},
                {"p", p.valor}, {"id", r.id}, {"nome", r.nome}};
}

Resultado<Nulo> precisa_usuario(AppState&, int64_t) {
    ++execucoes;
    return Nulo{};
}

// The exception leaves while db still holds the lock, and that is what poisons it for later
// commands.
Resultado<Nulo> explode_com_banco(AppState& estado) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    throw std::runtime_error("falha imprevista");
}

class RegistroTeste : public TesteComandos {
  protected:
    void SetUp() override {
        TesteComandos::SetUp();
        // The names follow the order of the parameters after AppState. precisa_usuario lists none,
        // so its int64_t does not come from the body.
        registro.livre("sonda", &sonda, {"n", "t", "b", "a", "p", "r"});
        registro.com_usuario("precisa_usuario", &precisa_usuario, {});
        registro.livre("explode_com_banco", &explode_com_banco, {});
        execucoes = 0;
    }
    Json base() const {
        return {{"n", -5},   {"t", "x"}, {"b", true}, {"a", 2026}, {"p", 3}, {"r", {{"nome", "c"}}},
                {"extra", 1}};
    }
};

TEST_F(RegistroTeste, DecodificaTiposEIgnoraChavesDesconhecidas) {
    auto r = ok("sonda", base());
    EXPECT_EQ(r.dump(), R"({"n":-5,"t":"x","b":true,"a":2026,"p":3,"id":null,"nome":"c"})");
    auto args = base();
    args["t"] = nullptr;
    args.erase("t");
    EXPECT_TRUE(ok("sonda", args)["t"].is_null());
}

TEST_F(RegistroTeste, ArgumentoAusenteOuDeTipoErradoNaoRodaOComando) {
    // Numeric cases sit just outside the range: 9223372036854775808 is 2^63, 2147483648 is 2^31
    // and 4294967296 is 2^32, each one above the maximum of its type, and -1 is one below the
    // minimum of Uint32.
    struct Caso {
        const char* chave;
        Json valor;  // null com apagar=true remove a chave
        bool apagar;
        const char* prefixo;
    } casos[] = {
        {"n", nullptr, true, "invalid args `n` for command `sonda`: missing required key n"},
        {"n", "1", false, "invalid args `n` for command `sonda`: invalid type: string \"1\""},
        {"n", 1.5, false, "invalid args `n` for command `sonda`: invalid type: floating point"},
        {"n", 9223372036854775808ull, false, "invalid args `n` for command `sonda`: invalid value"},
        {"b", 1, false, "invalid args `b` for command `sonda`: invalid type: integer"},
        {"b", nullptr, false, "invalid args `b` for command `sonda`: invalid type: null"},
        {"t", 3, false, "invalid args `t` for command `sonda`: invalid type: integer"},
        {"a", 2147483648ll, false, "invalid args `a` for command `sonda`: invalid value"},
        {"p", -1, false, "invalid args `p` for command `sonda`: invalid value"},
        {"p", 4294967296ll, false, "invalid args `p` for command `sonda`: invalid value"},
        {"r", "x", false, "invalid args `r` for command `sonda`: invalid type: string"},
        {"r", Json::object(), false, "invalid args `r` for command `sonda`: missing field `nome`"},
        {"r",
         {{"nome", "c"}, {"id", "7"}},
         false,
         "invalid args `r` for command `sonda`: invalid type: string \"7\""},
    };
    for (const auto& c : casos) {
        // Each case starts from a valid body, so the changed key is the only possible cause of the
        // error.
        auto args = base();
        if (c.apagar)
            args.erase(c.chave);
        else
            args[c.chave] = c.valor;
        auto texto = erro("sonda", args);
        // rfind from position 0 tests only the beginning, leaving the rest of the message free.
        EXPECT_EQ(texto.rfind(c.prefixo, 0), 0u) << texto;
    }
    EXPECT_EQ(execucoes, 0);
}

TEST_F(RegistroTeste, ComandoDesconhecidoECorpoQueNaoEObjeto) {
    EXPECT_EQ(chamar("nao_existe").situacao, Resposta::Situacao::desconhecido);
    // "[1]" is valid JSON but not an object, and "{" is not valid JSON; both get the same answer.
    EXPECT_EQ(registro.executar(*estado, "sonda", std::string_view("[1]")).situacao,
              Resposta::Situacao::corpo_invalido);
    EXPECT_EQ(registro.executar(*estado, "sonda", std::string_view("{")).situacao,
              Resposta::Situacao::corpo_invalido);
    EXPECT_EQ(execucoes, 0);
}

TEST_F(RegistroTeste, SemUsuarioOComandoNaoRoda) {
    EXPECT_EQ(erro("precisa_usuario"), "Sessão expirada. Entre novamente.");
    EXPECT_EQ(execucoes, 0);
    ASSERT_TRUE(definir_usuario(*estado, 1));
    ok("precisa_usuario");
    EXPECT_EQ(execucoes, 1);
}

TEST_F(RegistroTeste, FalhaImprevistaEnvenenaATravaDoBanco) {
    EXPECT_EQ(erro("explode_com_banco"), "falha imprevista");
    // A different command fails too, because the poison stays with the lock and not with the
    // command that threw.
    EXPECT_EQ(erro("auth_tem_usuario"), "poisoned lock: another task failed inside");
    // A trava do usuário atual não foi tocada.
    ASSERT_TRUE(definir_usuario(*estado, 1));
}

TEST(RegistroNomes, RegistrarDuasVezesEErroDeProgramacao) {
    Registro r;
    r.com_usuario("precisa_usuario", &precisa_usuario, {});
    // The repeated name is refused even though the function is the same.
    EXPECT_THROW(r.com_usuario("precisa_usuario", &precisa_usuario, {}), std::logic_error);
}

}  // namespace
