#include "dados/orcamentos/percentual.hpp"

#include <cmath>

namespace {

// Décimos mais próximos de x, com o empate para cima, como toFixed(1): decide pelo valor exato
// de x × 10 (o produto arredondado mais o erro que o fma devolve), não pelo produto arredondado.
double decimos(double x) {
    double produto = x * 10;
    // Daqui para cima o double já não guarda frações: não há o que arredondar.
    if (!(std::fabs(produto) < 0x1p52)) return produto;
    double erro = std::fma(x, 10, -produto);
    double piso = std::floor(produto);
    // produto − piso é exato; o que falta para o meio se compara com o erro, sem somar.
    return (produto - piso) - 0.5 >= -erro ? piso + 1 : piso;
}

}  // namespace

double percentual(int64_t gasto, int64_t limite) {
    // As mesmas duas operações da página: divisão e depois × 100.
    double x = static_cast<double>(gasto) / static_cast<double>(limite) * 100;
    return decimos(x) / 10;
}
