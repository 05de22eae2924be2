#pragma once
#include "lib/contrato/registro.hpp"

// Todos os comandos do programa, na mesma superfície usada pela janela, pela ponte e pelos testes.
void registrar_comandos(Registro& registro);
