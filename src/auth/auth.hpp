#pragma once
#include "lib/contrato/registro.hpp"

// Registra todos os comandos de usuários e sessões.
void registrar_auth(Registro& registro);
