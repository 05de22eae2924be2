#pragma once
// Limites de um valor em centavos. Com cada valor até R$ 10 bilhões, nem milhões de
// lançamentos somados passam do inteiro de 64 bits dos saldos e relatórios.
#include <cstdint>

#include "lib/erro.hpp"

inline constexpr int64_t valor_maximo = 1'000'000'000'000;
inline constexpr const char* mensagem_valor_invalido = "Informe um valor maior que zero.";
inline constexpr const char* mensagem_valor_alto = "O valor máximo é R$ 10.000.000.000,00.";

// Valor de lançamento ou de conta fixa: de um centavo ao máximo.
inline Resultado<void> conferir_valor(int64_t valor) {
    if (valor < 1) return falha(mensagem_valor_invalido);
    if (valor > valor_maximo) return falha(mensagem_valor_alto);
    return {};
}

// Saldo inicial ou limite de uma conta: pode ser negativo, mas não passa do máximo.
inline Resultado<void> conferir_saldo(int64_t valor) {
    if (valor < -valor_maximo || valor > valor_maximo) return falha(mensagem_valor_alto);
    return {};
}
