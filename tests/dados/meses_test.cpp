/*
 * Checks the month and date arithmetic: reading and writing invoice references and dates, moving
 * by months or days, and choosing the invoice for a purchase. References are read leniently and
 * written in one fixed form, while dates are read strictly. Most tests write results back as text,
 * so a fault in the writing functions shows up in many of them at once.
 */
#include "dados/meses.hpp"

#include <gtest/gtest.h>

// Each half may carry one plus sign and leading zeros, so "0002026-0012" is December 2026. Years
// above 9999, months outside 1 to 12, spaces, a second plus and a third part are refused.
TEST(Meses, LeituraDeReferencia) {
    struct Caso {
        const char* texto;
        std::optional<Mes> esperado;
    } casos[] = {
        {"2026-03", Mes{2026, 3}},
        {"2026-3", Mes{2026, 3}},
        {"+2026-+3", Mes{2026, 3}},
        {"0002026-0012", Mes{2026, 12}},
        {"9999-12", Mes{9999, 12}},
        {"10000-01", std::nullopt},
        {"2147483647-12", std::nullopt},
        {"2026-13", std::nullopt},
        {"2026-0", std::nullopt},
        {"2026", std::nullopt},
        {"-2026-01", std::nullopt},
        {"2026-", std::nullopt},
        {"2026-01-01", std::nullopt},
        {"2026 -01", std::nullopt},
        {"2026-1a", std::nullopt},
        {"marco", std::nullopt},
        {"", std::nullopt},
        {"++2026-01", std::nullopt},
    };
    for (const auto& c : casos) {
        auto r = ler_referencia(c.texto);
        if (c.esperado) {
            // ASSERT stops the test here, since the next line dereferences the result and that is
            // only valid when it holds a month.
            ASSERT_TRUE(r) << c.texto;
            EXPECT_EQ(*r, *c.esperado) << c.texto;
        } else {
            ASSERT_FALSE(r) << c.texto;
            EXPECT_EQ(r.error().texto, "Referência de fatura inválida.");
        }
    }
}

TEST(Meses, EscritaESomaDeMeses) {
    EXPECT_EQ(escrever_referencia({2026, 4}), "2026-04");
    EXPECT_EQ(escrever_referencia({987, 11}), "0987-11");
    EXPECT_EQ(escrever_referencia(somar_meses(Mes{2026, 12}, 1)), "2027-01");
    EXPECT_EQ(escrever_referencia(somar_meses(Mes{2026, 1}, -1)), "2025-12");
    // 119 months is 9 years and 11 months, the distance from the first to the last of 120
    // instalments.
    EXPECT_EQ(escrever_referencia(somar_meses(Mes{2026, 3}, 119)), "2036-02");
}

TEST(Meses, ReferenciaReescritaNaFormaGravada) {
    struct Caso {
        const char* texto;
        const char* esperado;  // nullptr: recusada
    } casos[] = {
        {"2026-4", "2026-04"}, {"+2026-+04", "2026-04"}, {"0002026-012", "2026-12"},
        {"987-1", "0987-01"},  {"2026-04", "2026-04"},   {"2026-13", nullptr},
        {"2026/04", nullptr},
    };
    for (const auto& c : casos) {
        auto r = reescrever_referencia(c.texto);
        // value_or turns a refusal into a readable mismatch, where dereferencing an empty result
        // would be undefined.
        if (c.esperado)
            EXPECT_EQ(r.value_or("recusada"), c.esperado) << c.texto;
        else
            EXPECT_EQ(r.error().texto, "Referência de fatura inválida.") << c.texto;
    }
}

TEST(Meses, LeituraEstritaDeDatas) {
    EXPECT_EQ(ler_data("2024-02-29"), (Data{2024, 2, 29}));
    // Months and days need two digits, years four, and the day must exist. 1900 is divisible by
    // 100 but not by 400, so it has no 29 February, while 2000 does.
    for (auto t :
         {"2026-02-29", "2026-04-31", "2026-13-01", "2026-00-10", "2026-01-00", "2026-1-05",
          "26-01-05", "2026/01/05", "2026-01-05 ", "", "abcd-ef-gh", "1900-02-29"})
        EXPECT_FALSE(ler_data(t)) << t;
    EXPECT_TRUE(ler_data("2000-02-29"));
}

// The day is brought into the range from 1 to the length of the month: 31 becomes 28 in February
// 2026, 30 becomes 29 in leap year 2028, and 0 becomes 1.
TEST(Meses, DiaLimitadoAoMes) {
    struct Caso {
        Mes m;
        int64_t dia;
        const char* esperado;
    } casos[] = {
        {{2026, 4}, 31, "2026-04-30"}, {{2026, 2}, 31, "2026-02-28"}, {{2028, 2}, 30, "2028-02-29"},
        {{2026, 5}, 0, "2026-05-01"},  {{2026, 5}, 15, "2026-05-15"},
    };
    for (const auto& c : casos) EXPECT_EQ(escrever_data(dia_limitado(c.m, c.dia)), c.esperado);
}

// From 31 January, two months on is 31 March. Adding one month twice would pass through 28
// February and end on 28 March.
TEST(Meses, SomaDeMesesContaSempreDaDataOriginal) {
    Data base{2026, 1, 31};
    EXPECT_EQ(escrever_data(somar_meses(base, 1)), "2026-02-28");
    EXPECT_EQ(escrever_data(somar_meses(base, 2)), "2026-03-31");
    EXPECT_EQ(escrever_data(somar_meses(base, 13)), "2027-02-28");
}

// Each case is checked both ways: adding n days gives the second date, and the distance between
// the two dates gives n back, with its sign.
TEST(Meses, DiasCorridosAtravessamMesesEAnos) {
    struct Caso {
        const char* de;
        int64_t n;
        const char* ate;
    } casos[] = {
        {"2026-02-28", 1, "2026-03-01"}, {"2028-02-28", 1, "2028-02-29"},
        {"2026-12-31", 1, "2027-01-01"}, {"2026-03-01", -1, "2026-02-28"},
        {"2026-01-15", 365, "2027-01-15"}, {"9999-12-30", 1, "9999-12-31"},
    };
    for (const auto& c : casos) {
        Data de = *ler_data(c.de), ate = *ler_data(c.ate);
        EXPECT_EQ(escrever_data(somar_dias(de, c.n)), c.ate) << c.de << " + " << c.n;
        EXPECT_EQ(dias_entre(de, ate), c.n) << c.de << " a " << c.ate;
    }
}

// A purchase before closing day f falls in the current cycle; on that day or later it goes to the
// next. The invoice is named after the month it is due, one month after closing when v is not
// greater than f. With f 25 and v 5, 2026-03-25 closes in April and is due in May. Closing day 31
// is not shortened in February: 28 is below 31, so the purchase stays in February's cycle, due in
// March.
TEST(Meses, AtribuicaoDeFatura) {
    struct Caso {
        const char* data;
        int64_t f, v;
        const char* esperado;
    } casos[] = {
        {"2026-03-01", 1, 10, "2026-04"},  {"2026-03-31", 1, 10, "2026-04"},
        {"2026-03-09", 10, 20, "2026-03"}, {"2026-03-10", 10, 20, "2026-04"},
        {"2026-03-10", 25, 5, "2026-04"},  {"2026-03-25", 25, 5, "2026-05"},
        {"2026-03-09", 10, 10, "2026-04"}, {"2026-12-20", 15, 25, "2027-01"},
        {"2026-02-28", 31, 10, "2026-03"}, {"2026-03-31", 31, 10, "2026-05"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(escrever_referencia(atribuir_fatura(*ler_data(c.data), c.f, c.v)), c.esperado)
            << c.data << " F=" << c.f << " V=" << c.v;
}
