#pragma once
// Datas e status de uma fatura, calculados a cada pedido a partir da referência.
#include <cstdint>

#include "dados/meses.hpp"

// Só um cartão tem faturas.
inline constexpr const char* mensagem_nao_e_cartao = "Esta conta não é um cartão.";

struct DatasFatura {
    Data fechamento;
    Data vencimento;
};

// Vence no dia V do mês da referência; fecha no dia F do mesmo mês quando F < V, senão
// no mês anterior. Os dois dias são limitados ao tamanho do mês.
DatasFatura datas_fatura(Mes referencia, int64_t fechamento, int64_t vencimento);

inline constexpr const char* status_faturas[] = {"aberta", "fechada", "vencida", "paga"};

// "paga", "aberta", "fechada" ou "vencida": a primeira regra que vale decide.
const char* status_fatura(int64_t total, int64_t pago, Data hoje, const DatasFatura& datas);
