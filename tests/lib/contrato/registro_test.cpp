/*
 * Registers three small commands beside the existing ones and calls them through the fixture, to
 * pin down how the registry turns JSON arguments into typed parameters, results into JSON, and
 * signatures into the contract. Registrozinho and Eco name their members once, in membros, and the
 * order there is the order of the answer and of the description. sonda and precisa_usuario count
 * their runs in execucoes, so a test on a refused call can require that the body was not entered.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "apoio/comandos.hpp"

// Fora do namespace anônimo: a leitura e a escrita dos registros são achadas pelo namespace
// do tipo, como as dos registros de verdade.
struct Registrozinho {
    // The contract lists the record under this name, and types that use the record refer to it by
    // the same name.
    static constexpr const char* nome_registro = "Registrozinho";
    // A missing id is accepted and comes back as null: {"nome":"c"} is answered as
    // {"id":null,"nome":"c"}.
    std::optional<int64_t> id;
    std::string nome;

    // S is deduced, so the same list serves a const object as well as one that is being filled in.
    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("id", s.id);
        v("nome", s.nome);
    }
};

inline constexpr const char* cores_eco[] = {"azul", "verde"};

struct Eco {
    static constexpr const char* nome_registro = "Eco";
    int64_t n = 0;
    std::optional<std::string> t;
    bool b = false;
    // Both are described as plain inteiro, but their ranges are enforced on reading: 2147483648 is
    // refused for a, and -1 for p.
    Int32 a;
    Uint32 p;
    Registrozinho r;
    std::string cor = "azul";
    std::optional<std::string> nota;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("n", s.n);
        v("t", s.t);
        v("b", s.b);
        v("a", s.a);
        v("p", s.p);
        v("r", s.r);
        v("cor", s.cor, Valores(cores_eco));
        // t and nota are both optional, yet differ when empty: t is written as null, while nota
        // leaves no key at all.
        v("nota", s.nota, omitir_vazio);
    }
};

namespace {

// A global, because the commands are registered as plain functions and have no object to keep a
// count in.
int execucoes = 0;

Resultado<Eco> sonda(AppState&, int64_t n, std::optional<std::string> t, bool b, Int32 a, Uint32 p,
                     Registrozinho r) {
    ++execucoes;
    // cor is left out and keeps its default, azul; nota is empty so that the tests see its key
    // disappear.
    return Eco{.n = n, .t = t, .b = b, .a = a, .p = p, .r = r, .nota = std::nullopt};
}

// The int64_t is the current user's id, supplied by the registry, which is why the command is
// registered with no argument keys.
Resultado<Nulo> precisa_usuario(AppState&, int64_t) {
    ++execucoes;
    return Nulo{};
}

Resultado<Nulo> explode_com_banco(AppState& estado) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    // db is still alive here, so the lock is released by the exception unwinding, and that is what
    // poisons it.
    throw std::runtime_error("falha imprevista");
}

class RegistroTeste : public TesteComandos {
  protected:
    void SetUp() override {
        TesteComandos::SetUp();
        // The keys pair up by position with the parameters after AppState&, so both lists must be
        // changed together.
        registro.livre("sonda", &sonda, {"n", "t", "b", "a", "p", "r"});
        registro.com_usuario("precisa_usuario", &precisa_usuario, {});
        registro.livre("explode_com_banco", &explode_com_banco, {});
        // The counter outlives each fixture object, so it has to go back to zero for every test.
        execucoes = 0;
    }
    // A complete set of valid arguments plus one unknown key; tests change a single entry of it to
    // isolate one effect.
    Json base() const {
        return {{"n", -5},   {"t", "x"}, {"b", true}, {"a", 2026}, {"p", 3}, {"r", {{"nome", "c"}}},
                {"extra", 1}};
    }
};

TEST_F(RegistroTeste, DecodificaTiposEIgnoraChavesDesconhecidas) {
    auto r = ok("sonda", base());
    // A resposta na ordem dos membros; o opcional omitido some quando vazio.
    EXPECT_EQ(r.dump(),
              R"({"n":-5,"t":"x","b":true,"a":2026,"p":3,"r":{"id":null,"nome":"c"},"cor":"azul"})");
    auto args = base();
    args["t"] = nullptr;
    args.erase("t");
    EXPECT_TRUE(ok("sonda", args)["t"].is_null());
}

TEST_F(RegistroTeste, ArgumentoAusenteOuDeTipoErradoNaoRodaOComando) {
    // Each row spoils one argument of base(), so the message must name that one. A wrong kind of
    // value gives "invalid type", while a number of the right kind but out of range gives "invalid
    // value": 9223372036854775808 is one above the int64_t maximum and 4294967296 one above that
    // of Uint32. A null stays in the object as a value and is not the same as a missing key.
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
        auto args = base();
        if (c.apagar)
            args.erase(c.chave);
        else
            args[c.chave] = c.valor;
        auto texto = erro("sonda", args);
        // rfind from position 0 can match only at the start, so this compares the prefix and
        // leaves the rest of the message free.
        EXPECT_EQ(texto.rfind(c.prefixo, 0), 0u) << texto;
    }
    EXPECT_EQ(execucoes, 0);
}

TEST_F(RegistroTeste, ComandoDesconhecidoECorpoQueNaoEObjeto) {
    EXPECT_EQ(chamar("nao_existe").situacao, Resposta::Situacao::desconhecido);
    using namespace std::string_view_literals;
    // The sv suffix keeps the embedded NUL: the last body has 10 bytes, not 2, and the text after
    // its first object makes it invalid. A body that cannot be read becomes a null Json, which is
    // not an object.
    for (auto corpo : {"[1]"sv, "{"sv, "{}\0{\"n\":1}"sv})
        EXPECT_EQ(chamar("sonda", objeto_json(corpo).value_or(Json())).situacao,
                  Resposta::Situacao::corpo_invalido)
            << corpo;
    // The name is looked up before the body is judged, so an unknown command wins over an invalid
    // body.
    EXPECT_EQ(chamar("nao_existe", Json()).situacao, Resposta::Situacao::desconhecido);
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
    // A different command meets the poison as soon as it needs the same lock.
    EXPECT_EQ(erro("auth_tem_usuario"), "poisoned lock: another task failed inside");
    // A trava do usuário atual não foi tocada.
    ASSERT_TRUE(definir_usuario(*estado, 1));
}

// A descrição de onde a interface gera seus tipos: chaves e tipos dos argumentos, a
// resposta, e cada registro alcançado com seus membros na ordem em que saem.
TEST_F(RegistroTeste, DescreveComandosERegistros) {
    Json contrato = registro.contrato();
    Json sonda_descrita;
    for (const auto& c : contrato["comandos"])
        if (c["nome"] == "sonda") sonda_descrita = c;
    EXPECT_EQ(sonda_descrita, Json::parse(R"({"nome":"sonda","usuario":false,"args":[
        {"chave":"n","tipo":{"tipo":"inteiro"}},
        {"chave":"t","tipo":{"tipo":"opcional","de":{"tipo":"texto"}}},
        {"chave":"b","tipo":{"tipo":"logico"}},
        {"chave":"a","tipo":{"tipo":"inteiro"}},
        {"chave":"p","tipo":{"tipo":"inteiro"}},
        {"chave":"r","tipo":{"tipo":"registro","nome":"Registrozinho"}}],
        "resultado":{"tipo":"registro","nome":"Eco"}})"));
    EXPECT_EQ(contrato["registros"]["Eco"], Json::parse(R"([
        {"nome":"n","tipo":{"tipo":"inteiro"}},
        {"nome":"t","tipo":{"tipo":"opcional","de":{"tipo":"texto"}}},
        {"nome":"b","tipo":{"tipo":"logico"}},
        {"nome":"a","tipo":{"tipo":"inteiro"}},
        {"nome":"p","tipo":{"tipo":"inteiro"}},
        {"nome":"r","tipo":{"tipo":"registro","nome":"Registrozinho"}},
        {"nome":"cor","tipo":{"tipo":"texto"},"valores":["azul","verde"]},
        {"nome":"nota","tipo":{"tipo":"opcional","de":{"tipo":"texto"}},"omitido":true}])"));
    EXPECT_TRUE(contrato["registros"].contains("Registrozinho"));
    // Todo comando registrado está descrito, uma vez.
    std::set<std::string> descritos;
    for (const auto& c : contrato["comandos"]) descritos.insert(c["nome"].get<std::string>());
    auto nomes = registro.nomes();
    // The set shows that the names match but would hide a name described twice; comparing the
    // sizes catches that.
    EXPECT_EQ(descritos, std::set<std::string>(nomes.begin(), nomes.end()));
    EXPECT_EQ(contrato["comandos"].size(), nomes.size());
}

TEST(RegistroNomes, RegistrarDuasVezesEErroDeProgramacao) {
    Registro r;
    r.com_usuario("precisa_usuario", &precisa_usuario, {});
    // Even the same function under the same name is refused.
    EXPECT_THROW(r.com_usuario("precisa_usuario", &precisa_usuario, {}), std::logic_error);
}

}  // namespace
