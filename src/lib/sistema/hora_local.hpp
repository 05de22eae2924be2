#pragma once
// A hora local do computador, lida de um jeito seguro entre linhas (hora_local_<sistema>.cpp).
#include <ctime>

std::tm hora_local(std::time_t instante);
