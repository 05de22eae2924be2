#include "lib/contrato/ler_json.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// O teto de profundidade conta só colchetes e chaves de verdade: os de dentro dos textos (com
// aspas escapadas) não contam, e um texto aninhado sem fim é recusado sem ser montado.
TEST(ObjetoJson, ProfundidadeTemTeto) {
    auto aninhado = [](std::size_t niveis, std::string miolo = "1") {
        return "{\"a\":" + std::string(niveis - 1, '[') + miolo + std::string(niveis - 1, ']') +
               "}";
    };
    auto objetos = [](std::size_t niveis) {
        std::string t;
        for (std::size_t i = 0; i < niveis; ++i) t += "{\"a\":";
        return t + "1" + std::string(niveis, '}');
    };
    const std::string texto_com_colchetes = "\"\\\"" + std::string(200, '[') + "\"";
    struct Caso {
        const char* nome;
        std::string texto;
        bool aceito;
    } casos[] = {
        {"no teto", aninhado(profundidade_json_maxima), true},
        {"um além do teto", aninhado(profundidade_json_maxima + 1), false},
        {"objetos aninhados além do teto", objetos(profundidade_json_maxima + 1), false},
        {"colchetes dentro de um texto", aninhado(2, texto_com_colchetes), true},
        {"dez milhões de colchetes", "{\"a\":" + std::string(10'000'000, '['), false},
    };
    for (const auto& c : casos) EXPECT_EQ(objeto_json(c.texto).has_value(), c.aceito) << c.nome;
}

}  // namespace
