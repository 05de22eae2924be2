#pragma once
// Limite mensal por categoria de saída e o acompanhamento do mês. Cada comando tem o seu
// cabeçalho; aqui fica só o registro deles.
#include "lib/contrato/registro.hpp"

void registrar_orcamentos(Registro& registro);
