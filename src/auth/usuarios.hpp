#pragma once
// Usuários locais: cadastro; registra também a troca de senha e a recuperação pela chave.
#include <string>

#include "lib/contrato/registro.hpp"

Resultado<bool> auth_tem_usuario(AppState& estado);
// Cria o usuário com a semente e o torna o atual; responde a chave de recuperação, que não
// fica guardada em lugar nenhum.
Resultado<std::string> auth_cadastrar(AppState& estado, const std::string& nome,
                                      const std::string& login, const std::string& senha);

void registrar_usuarios(Registro& registro);
