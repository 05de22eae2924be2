#pragma once
// Faturas de cartão: derivadas a cada pedido dos lançamentos que levam a referência. Cada
// comando tem o seu cabeçalho; aqui fica só o registro deles.
#include "lib/contrato/registro.hpp"

void registrar_faturas(Registro& registro);
