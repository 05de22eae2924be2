#pragma once
// Usuários locais: cadastro, troca de senha e recuperação pela chave.
#include <cstdint>
#include <string>

#include "lib/registro.hpp"

Resultado<bool> auth_tem_usuario(AppState& estado);
// Cria o usuário com a semente e o torna o atual; responde a chave de recuperação, que não
// fica guardada em lugar nenhum.
Resultado<std::string> auth_cadastrar(AppState& estado, const std::string& nome,
                                      const std::string& login, const std::string& senha);
// Também encerra todas as sessões lembradas do usuário.
Resultado<Nulo> auth_trocar_senha(AppState& estado, int64_t usuario, const std::string& atual,
                                  const std::string& nova);
// Não muda o usuário atual; encerra as sessões lembradas do usuário recuperado.
Resultado<Nulo> auth_recuperar(AppState& estado, const std::string& login, const std::string& chave,
                               const std::string& nova);

void registrar_usuarios(Registro& registro);
