/*
 * Checks how the number of instalments is limited and how an amount in cents is split among them.
 */
#include "dados/lancamentos/parcelas.hpp"

#include <gtest/gtest.h>

TEST(Parcelas, Contagem) {
    struct Caso {
        std::optional<Uint32> parcelas;
        int64_t esperado;
    } casos[] = {
        {std::nullopt, 1},
        {Uint32{0}, 1},
        {Uint32{1}, 1},
        {Uint32{3}, 3},
        {Uint32{120}, 120},
        {Uint32{500}, 120},
        {Uint32{4294967295u}, 120},
    };
    for (const auto& c : casos) EXPECT_EQ(contar_parcelas(c.parcelas), c.esperado);
}

// The division remainder goes entirely to the first instalment: 101 in 4 is 25 each with 1 left
// over, giving 26, 25, 25, 25, and 5 in 10 puts all 5 in the first.
TEST(Parcelas, PrimeiraLevaORestoEASomaFecha) {
    struct Caso {
        int64_t valor, n;
        std::vector<int64_t> esperado;
    } casos[] = {
        {1000, 3, {334, 333, 333}},        {1000, 1, {1000}},
        {30000, 3, {10000, 10000, 10000}}, {5, 10, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {101, 4, {26, 25, 25, 25}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(dividir_valor(c.valor, c.n), c.esperado) << c.valor << "/" << c.n;
}
