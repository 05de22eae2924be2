/*
 * Settles how many instalments a purchase has and splits its amount among them.
 */
#include "dados/lancamentos/parcelas.hpp"

#include <algorithm>

int64_t contar_parcelas(std::optional<Uint32> parcelas) {
    int64_t n = parcelas ? parcelas->valor : 1;
    return std::clamp<int64_t>(n, 1, maximo_parcelas);
}

std::vector<int64_t> dividir_valor(int64_t valor, int64_t n) {
    std::vector<int64_t> partes(static_cast<std::size_t>(n), valor / n);
    // 1000 in 3 parts gives 334, 333, 333; n must not be zero.
    partes.front() += valor % n;
    return partes;
}
