/*
 * Runs commands for the test fixture through executar_comando, against a state opened in the
 * temporary folder with a fixed date. Replies arrive as text: `ok` parses it as JSON, while `erro`
 * returns it untouched.
 */
#include "apoio/comandos.hpp"

#include "dados/superficie.hpp"
#include "despacho/comando.hpp"

void TesteComandos::SetUp() {
    auto e = iniciar_estado(pasta.caminho() / "dados");
    // A fatal failure here leaves SetUp before `e` is dereferenced.
    ASSERT_TRUE(e) << e.error().texto;
    estado = std::move(*e);
    estado->hoje_fixo = "2026-03-15";
    registrar_comandos(registro);
}

Resposta TesteComandos::chamar(const std::string& nome, const Json& args) {
    return executar_comando(*estado, registro, nome, args);
}

Json TesteComandos::ok(const std::string& nome, const Json& args) {
    auto r = chamar(nome, args);
    EXPECT_EQ(r.situacao, Resposta::Situacao::ok) << nome << " " << args.dump() << " -> " << r.texto;
    // After an unexpected refusal the text may not be JSON, so a null Json is returned and the
    // recorded failure stays the visible cause.
    return r.situacao == Resposta::Situacao::ok ? Json::parse(r.texto) : Json();
}

std::string TesteComandos::erro(const std::string& nome, const Json& args) {
    auto r = chamar(nome, args);
    EXPECT_EQ(r.situacao, Resposta::Situacao::recusa)
        << nome << " " << args.dump() << " -> " << r.texto;
    return r.texto;
}

void TesteComandos::entrar(int64_t usuario) {
    ASSERT_TRUE(definir_usuario(*estado, usuario));
}

int64_t TesteComandos::criar_e_entrar(const std::string& login) {
    int64_t id = criar_usuario(login);
    entrar(id);
    return id;
}
