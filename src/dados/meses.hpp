#pragma once
// Regras puras de calendário: referências de mês (faturas e contas fixas), datas
// "%Y-%m-%d", limitação do dia ao tamanho do mês e a regra de atribuição de fatura.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lib/erro.hpp"

inline constexpr const char* mensagem_referencia_invalida = "Referência de fatura inválida.";

struct Mes {
    int64_t ano;
    int mes;  // 1 a 12
    auto operator<=>(const Mes&) const = default;
};

struct Data {
    int64_t ano;
    int mes;
    int dia;
    auto operator<=>(const Data&) const = default;
};

// "+"? dígitos, "-", "+"? dígitos; ano até 9999 (o das datas), mês de 1 a 12.
Resultado<Mes> ler_referencia(std::string_view texto);
inline constexpr const char* mensagem_mes_invalido =
    "Mês inválido: escreva o mês como AAAA-MM, por exemplo 2026-03.";
// Um mês pedido por uma tela que não fala de faturas: exatamente AAAA-MM, ano de 0001 a 9999.
Resultado<Mes> ler_mes(std::string_view texto);
// YYYY-MM (ano com pelo menos quatro dígitos, mês com dois).
std::string escrever_referencia(Mes m);
// Toda referência gravada passa por aqui, para que 2026-3 e 2026-03 sejam o mesmo mês no banco.
Resultado<std::string> reescrever_referencia(std::string_view texto);
Mes somar_meses(Mes m, int64_t n);

// Data de calendário real no formato AAAA-MM-DD.
std::optional<Data> ler_data(std::string_view texto);
std::string escrever_data(Data d);

int dias_no_mes(int64_t ano, int mes);
// Dia D do mês: 0 vale 1, além do fim do mês vale o último dia.
Data dia_limitado(Mes m, int64_t dia);
// A data j meses adiante, mantendo o dia (ou o último dia de um mês mais curto).
Data somar_meses(Data d, int64_t j);
// A data n dias adiante (ou atrás, com n negativo).
Data somar_dias(Data d, int64_t n);
// Dias de `de` até `ate` (negativo quando `ate` vem antes).
int64_t dias_entre(Data de, Data ate);

// Mês de vencimento da fatura em que cai uma compra feita em `d`, para o cartão com
// dia de fechamento F e de vencimento V.
Mes atribuir_fatura(Data d, int64_t fechamento, int64_t vencimento);
