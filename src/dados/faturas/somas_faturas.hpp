#pragma once
// Somas de cada fatura de um cartão: a única conta de "total" e "pago" que a listagem de
// faturas e os compromissos futuros leem.
#include <cstdint>
#include <map>
#include <string>

#include "lib/banco.hpp"

struct SomasFatura {
    int64_t total = 0;  // compras menos estornos
    int64_t pago = 0;   // pagamentos recebidos com a referência

    int64_t em_aberto() const { return total - pago; }
};

// Por referência "AAAA-MM", em ordem crescente.
using SomasPorReferencia = std::map<std::string, SomasFatura>;

// Somas por referência das duas pontas de uma fatura (?1 o cartão), à vista para a medição.
inline constexpr const char* sql_compras_por_fatura =
    "SELECT fatura_ref, SUM(CASE WHEN tipo='saida' THEN valor WHEN "
    "tipo='entrada' THEN -valor ELSE 0 END) FROM lancamentos WHERE "
    "conta_id = ?1 AND fatura_ref IS NOT NULL GROUP BY fatura_ref";
inline constexpr const char* sql_pagamentos_por_fatura =
    "SELECT fatura_ref, SUM(valor) FROM lancamentos WHERE "
    "conta_destino_id = ?1 AND tipo = 'transferencia' AND "
    "fatura_ref IS NOT NULL GROUP BY fatura_ref";

// Toda fatura do cartão que tem algum lançamento.
Resultado<SomasPorReferencia> somas_das_faturas(const Banco& banco, int64_t cartao);
