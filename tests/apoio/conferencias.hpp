#pragma once
// Conferências Argon2id feitas por este processo de teste: mostram o trabalho de cada caminho
// (uma recusa custa o mesmo, conheça-se o login ou não).
#include <cstdint>

uint64_t conferencias_feitas();
// Conferências pedidas com uma string que custaria mais que as do programa (memória vezes
// passes acima de 19456 KiB × 2): nenhuma chega ao Argon2id, que levaria horas; só são
// contadas, e respondem "não confere".
uint64_t conferencias_caras();
