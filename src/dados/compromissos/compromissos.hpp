#pragma once
// O que as compras no cartão já tomaram dos meses que vêm, e o efeito de uma compra antes
// de fazê-la. Cada comando tem o seu cabeçalho; aqui fica só o registro deles.
#include "lib/contrato/registro.hpp"

void registrar_compromissos(Registro& registro);
