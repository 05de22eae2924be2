#pragma once
#include "registro.hpp"

Resultado<bool> auth_tem_usuario(AppState& estado);

void registrar_usuarios(Registro& registro);
