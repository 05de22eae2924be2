#pragma once
// Valores e datas como os extratos os escrevem (OFX e planilhas de bancos brasileiros).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Centavos com sinal: "386,80", "6000.000,00", " -1.234,56 ", "+12.5", "(10,00)", "-(10,00)",
// "R$ 7,00", "10,00 D" (saída), "10,00C" (entrada).
// Com "." e "," no mesmo valor, o último é o decimal; um só separador repetido separa
// milhares. Mais de dois decimais arredondam para o centavo mais próximo.
std::optional<int64_t> ler_valor_extrato(std::string_view texto);

// "AAAA-MM-DD" de "20260315", "20260315120000.000[-03:EST]", "2026-03-15", "15/03/2026",
// "15/03/26"; a hora e o fuso são deixados de lado (vale o dia que o banco escreveu).
std::optional<std::string> ler_data_extrato(std::string_view texto);
