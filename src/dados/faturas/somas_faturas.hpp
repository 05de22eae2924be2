#pragma once
// Somas de cada fatura de um cartão: a única conta de "total" e "pago" que a listagem de
// faturas e os compromissos futuros leem.
#include <cstdint>
#include <map>
#include <string>

#include "lib/sqlite/banco.hpp"

struct SomasFatura {
    int64_t total = 0;  // compras menos estornos
    int64_t pago = 0;   // pagamentos recebidos com a referência

    int64_t em_aberto() const { return total - pago; }
};

// Por referência "AAAA-MM", em ordem crescente.
using SomasPorReferencia = std::map<std::string, SomasFatura>;

// Somas por referência (?1 o cartão), mantidas pelos gatilhos do arquivo; à vista para a
// medição. Uma referência existe enquanto houver compra ou pagamento nela.
inline constexpr const char* sql_somas_das_faturas =
    "SELECT fatura_ref, total, pago FROM fatura_soma WHERE conta_id = ?1 "
    "AND (n_compras > 0 OR n_pagos > 0)";

// Toda fatura do cartão que tem algum lançamento.
Resultado<SomasPorReferencia> somas_das_faturas(const Banco& banco, int64_t cartao);
