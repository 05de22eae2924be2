#pragma once
// Conferências Argon2id feitas por este processo de teste: mostram o trabalho de cada caminho
// (uma recusa custa o mesmo, conheça-se o login ou não).
#include <cstdint>

uint64_t conferencias_feitas();
