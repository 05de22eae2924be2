#pragma once
// Contas fixas: modelos mensais; cada mês diz se a ocorrência já foi lançada. Cada comando
// tem o seu cabeçalho; aqui fica só o registro deles.
#include "lib/contrato/registro.hpp"

void registrar_recorrencias(Registro& registro);
