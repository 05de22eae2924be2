#pragma once
#include "lib/contrato/registro.hpp"

// Criação, listagem, edição e exclusão de lançamentos.
void registrar_lancamentos(Registro& registro);
