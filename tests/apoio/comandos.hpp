#pragma once
// Base dos testes de comandos: um arquivo SQLite de verdade numa pasta temporária,
// "hoje" fixo e a superfície completa chamada com JSON, como a interface chama.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "apoio/consulta.hpp"
#include "apoio/linhas_diretas.hpp"
#include "apoio/pasta.hpp"
#include "lib/inicio.hpp"
#include "lib/contrato/registro.hpp"

class TesteComandos : public ::testing::Test {
  protected:
    void SetUp() override;

    Resposta chamar(const std::string& nome, const Json& args = Json::object());
    // Espera sucesso e devolve o resultado.
    Json ok(const std::string& nome, const Json& args = Json::object());
    // Espera recusa e devolve o texto.
    std::string erro(const std::string& nome, const Json& args = Json::object());

    // Usuário gravado direto no banco; `entrar` o torna o usuário atual.
    int64_t criar_usuario(const std::string& login) { return gravar_usuario(*estado, login); }
    void entrar(int64_t usuario);
    int64_t criar_e_entrar(const std::string& login = "ana");

    PastaTemporaria pasta;
    std::unique_ptr<AppState> estado;
    Registro registro;
};
