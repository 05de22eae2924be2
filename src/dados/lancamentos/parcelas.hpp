#pragma once
// Regras puras das parcelas de uma compra.
#include <cstdint>
#include <optional>
#include <vector>

#include "lib/contrato/decodificar.hpp"

inline constexpr int64_t maximo_parcelas = 120;

// Ausente ou 0 vale 1; acima do máximo vale o máximo.
int64_t contar_parcelas(std::optional<Uint32> parcelas);

// Divisão em n parcelas: cada uma leva o quociente e a primeira leva também o resto,
// para que a soma dê exatamente o valor.
std::vector<int64_t> dividir_valor(int64_t valor, int64_t n);
