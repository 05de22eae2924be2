#pragma once
// Gerador pseudoaleatório com semente (xoshiro256**): a mesma semente dá a mesma casa.
// Só serve aos dados de medição; o programa sorteia pela fonte do sistema.
#include <array>
#include <cstdint>
#include <span>
#include <string>

class Acaso {
  public:
    explicit Acaso(uint64_t semente);

    uint64_t proximo();
    // Inteiro de `a` a `b`, as duas pontas incluídas.
    int64_t entre(int64_t a, int64_t b);
    // Real em [0, 1).
    double real();
    bool chance(double p) { return real() < p; }
    // Valor em centavos entre `minimo` e `maximo`, mais denso perto do mínimo, como gastos reais.
    int64_t centavos(int64_t minimo, int64_t maximo);
    // n bytes escritos como 2n dígitos hexadecimais minúsculos.
    std::string hex(std::size_t n);

    template <class T>
    const T& escolher(std::span<const T> itens) {
        return itens[static_cast<std::size_t>(entre(0, static_cast<int64_t>(itens.size()) - 1))];
    }

  private:
    std::array<uint64_t, 4> s_;
};
