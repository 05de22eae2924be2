/*
 * Runs the text helpers over UTF-8 literals, checking trimming, character counts and encoding
 * validity; the looped tables stream the failing input into the message.
 */
#include "lib/texto.hpp"

#include <gtest/gtest.h>

// Spaces inside the text must survive, so "a b" comes back unchanged, while an all-blank input
// collapses to empty.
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
    // Each accented letter takes two bytes in UTF-8, so counting bytes would give 8 here instead
    // of 4.
    EXPECT_EQ(contar_caracteres("áéíó"), 4u);
    EXPECT_EQ(contar_caracteres("ção"), 3u);
    EXPECT_EQ(contar_caracteres(""), 0u);
}

TEST(Texto, ReconheceUtf8BemFormado) {
    struct Caso {
        std::string texto;
        bool valido;
    } casos[] = {
        {"", true},
        {"zeviduzo-backup-2026-03-15.db", true},
        {"cópia ção \u4e2d \U0001F600", true},
        {"\xff", false},
        {"a\xc3", false},             // sequência cortada
        {"\xc0\xaf", false},          // forma longa demais de "/"
        {"\xed\xa0\x80", false},      // substituto
        {"\xf4\x90\x80\x80", false},  // além de U+10FFFF
        {"\xe2\x82", false},
    };
    for (const auto& c : casos) EXPECT_EQ(texto_valido(c.texto), c.valido) << c.texto;
}
