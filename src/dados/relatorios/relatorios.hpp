#pragma once
// Relatórios somados pelo banco sobre os lançamentos do usuário; transferências não são
// receita nem despesa (a compra no cartão já contou quando foi feita). Cada comando tem o seu
// cabeçalho; aqui fica só o registro deles.
#include "lib/contrato/registro.hpp"

void registrar_relatorios(Registro& registro);
