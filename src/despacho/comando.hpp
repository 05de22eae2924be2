#pragma once
// O caminho de um comando, do nome e dos argumentos à resposta: lê os argumentos (registro),
// faz a verificação de sessão quando o comando exige usuário, roda e responde. Exceções não
// passam daqui. A ponte e a janela chegam a ele pelo despachante, um comando por vez.
#include <string_view>

#include "lib/contrato/registro.hpp"

// `args` que não é objeto (um corpo que não se leu) é recusado depois do nome.
Resposta executar_comando(AppState& estado, const Registro& registro, std::string_view nome,
                          const Json& args);
