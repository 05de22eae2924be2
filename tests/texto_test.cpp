/*
 * Checks trimming and character counting on UTF-8 text, including Unicode spaces, accented letters
 * and empty strings.
 */
#include "texto.hpp"

#include <gtest/gtest.h>

TEST(Texto, AparaBrancoUnicodeDasPontas) {
    struct Caso {
        const char* entrada;
        const char* esperado;
    } casos[] = {
        {"  Poupança  ", "Poupança"},
        {"\t\n Ana \r", "Ana"},
        {"\u00a0\u3000Nome com espaço\u2003", "Nome com espaço"},
        {"   ", ""},
        {"", ""},
        {"a b", "a b"},
    };
    for (const auto& c : casos) EXPECT_EQ(aparar(c.entrada), c.esperado) << c.entrada;
}

TEST(Texto, ContaCaracteresNaoBytes) {
    EXPECT_EQ(contar_caracteres("abcd"), 4u);
    // Each of these letters takes two bytes in UTF-8, so a byte count would give 8.
    EXPECT_EQ(contar_caracteres("áéíó"), 4u);
    EXPECT_EQ(contar_caracteres("ção"), 3u);
    EXPECT_EQ(contar_caracteres(""), 0u);
}
