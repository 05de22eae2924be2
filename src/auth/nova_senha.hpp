#pragma once
// Troca de senha (sabendo a atual) e recuperação (sabendo a chave).
#include <cstdint>
#include <string>

#include "lib/contrato/json.hpp"
#include "lib/estado.hpp"

// Também encerra todas as sessões lembradas do usuário.
Resultado<Nulo> auth_trocar_senha(AppState& estado, int64_t usuario, const std::string& atual,
                                  const std::string& nova);
// Não muda o usuário atual; encerra as sessões lembradas do usuário recuperado.
Resultado<Nulo> auth_recuperar(AppState& estado, const std::string& login, const std::string& chave,
                               const std::string& nova);
