#include "dados/orcamentos/percentual.hpp"

int64_t decimos_percentual(int64_t gasto, int64_t limite) {
    // Inteiros e resto: o resto é menor que o limite (até 10^12), então resto × 2000 cabe folgado.
    int64_t inteiros = gasto / limite;
    int64_t resto = gasto % limite;
    return inteiros * 1000 + (resto * 2000 + limite) / (limite * 2);
}

const char* faixa_orcamento(int64_t decimos) {
    if (decimos >= 1000) return faixas_orcamento[2];
    if (decimos >= 800) return faixas_orcamento[1];
    return faixas_orcamento[0];
}
