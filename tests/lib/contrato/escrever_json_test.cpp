#include "lib/contrato/escrever_json.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include "lib/contrato/json.hpp"

namespace {

std::string escrito(std::string_view t) {
    std::string s = "x";  // o texto é acrescentado, e o que já estava fica
    escrever_texto_json(s, t);
    return s.substr(1);
}

std::string do_nlohmann(std::string_view t) {
    return texto_json(Json(std::string(t)));
}

}  // namespace

TEST(EscreverJson, TextoSaiComoONlohmannOEscreveria) {
    using namespace std::string_literals;
    const std::string casos[] = {
        "",
        "Padaria São João — ação",
        "aspas \" barra \\ e / barra normal",
        "\b\f\n\r\t fim",
        "\x01\x1f\x7f"s,
        "nul \0 no meio"s,
        "emoji 😀 e 中文",
        "\xC3",                  // cortado no fim
        "a\x80z",                // continuação solta
        "\xC0\x80",              // forma longa demais
        "\xE0\x80\x80",          // forma longa demais, 3 bytes
        "\xED\xA0\x80",          // metade de par substituto
        "\xF4\x90\x80\x80",      // acima de U+10FFFF
        "\xF5\x80\x80\x80",      // byte inicial impossível
        "\xE2\x82",              // 3 bytes cortados no fim
        "\xE2\x82z\xE2\x82\xAC", // cortado no meio, depois um € inteiro
        "\xF0\x9F\x98",          // 4 bytes cortados no fim
    };
    for (const auto& t : casos) EXPECT_EQ(escrito(t), do_nlohmann(t)) << testing::PrintToString(t);
}

TEST(EscreverJson, BytesAoAcasoSaemComoONlohmannOsEscreveria) {
    std::mt19937_64 acaso(7);
    // Mais bytes altos e de controle que num texto comum, para cair nos casos difíceis.
    const unsigned char escolhas[] = {'a', ' ', '"', '\\', 0x00, 0x1f, 0x7f, 0x80, 0x9f, 0xa0,
                                      0xbf, 0xc2, 0xdf, 0xe0, 0xed, 0xef, 0xf0, 0xf4, 0xf5, 0xff};
    for (int rodada = 0; rodada < 20000; ++rodada) {
        std::string t(acaso() % 9, ' ');
        for (auto& c : t)
            c = static_cast<char>(acaso() % 2 ? escolhas[acaso() % std::size(escolhas)]
                                              : static_cast<unsigned char>(acaso()));
        ASSERT_EQ(escrito(t), do_nlohmann(t)) << testing::PrintToString(t);
    }
}

TEST(EscreverJson, InteirosNosExtremos) {
    for (int64_t v : {std::numeric_limits<int64_t>::min(), int64_t{-1}, int64_t{0},
                      std::numeric_limits<int64_t>::max()})
        EXPECT_EQ(texto_json_de(v), Json(v).dump());
    EXPECT_EQ(texto_json_de(Uint32{std::numeric_limits<uint32_t>::max()}), "4294967295");
    EXPECT_EQ(texto_json_de(Int32{std::numeric_limits<int32_t>::min()}), "-2147483648");
}
