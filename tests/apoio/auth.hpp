#pragma once
// Apoio dos testes de usuários e sessões: cadastro e entrada pela superfície real (dois
// Argon2id de verdade, por isso um por teste).
#include <regex>
#include <string>

#include "apoio/comandos.hpp"

// Quatro grupos de cinco do alfabeto sem I, O, 0 e 1.
inline const std::regex forma_chave("[A-HJ-NP-Z2-9]{5}(-[A-HJ-NP-Z2-9]{5}){3}");
inline const std::regex forma_token("[0-9]+\\.[0-9a-f]{64}");

// Strings feitas pela implementação de referência do Argon2 (libargon2) para "segredo".
inline constexpr const char* referencia_padrao =
    "$argon2id$v=19$m=19456,t=2,p=1$c2FsdHNhbHRzYWx0c2FsdA$cnkSpSHYQ+mXBg6HVFS4aETIkrGILa2pY/"
    "3lIAj8qwc";
inline constexpr const char* referencia_duas_faixas =
    "$argon2id$v=19$m=4096,t=1,p=2$c2FsdHNhbHRzYWx0c2FsdA$"
    "ek2HAZxCa93zp4aqDj1mwohK1yAeZ40XeIR2sCcVkmc";
inline constexpr const char* referencia_hash_curto =
    "$argon2id$v=19$m=1024,t=3,p=1$c2FsdHNhbHQ$HHq5h8lEbZMdkNAwgiyxEA";

class TesteAuth : public TesteComandos {
  protected:
    // Devolve a chave de recuperação.
    std::string cadastrar(const std::string& login, const std::string& senha = "abcd",
                          const std::string& nome = "Ana") {
        return ok("auth_cadastrar", {{"nome", nome}, {"login", login}, {"senha", senha}})
            .get<std::string>();
    }

    Json entrar_com(const std::string& login, const std::string& senha, bool manter = false) {
        return ok("auth_entrar", {{"login", login}, {"senha", senha}, {"manter", manter}});
    }
};
