/*
 * Defines the invoice record returned to the caller and declares the listing that fills it.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "dados/faturas/fatura_regras.hpp"
#include "lib/contrato/contrato.hpp"
#include "lib/estado.hpp"

// Keep the field order: faturas_listar fills this record by position, and swapping two fields of
// the same type, such as total and pago, would still compile.
struct Fatura {
    static constexpr const char* nome_registro = "Fatura";
    std::string referencia;
    int64_t total = 0;
    int64_t pago = 0;
    std::string fechamento;
    std::string vencimento;
    std::string status;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("referencia", s.referencia);
        v("total", s.total);
        v("pago", s.pago);
        v("fechamento", s.fechamento);
        v("vencimento", s.vencimento);
        // Ties the field to the list of texts that status_fatura can return; a new status has to
        // enter both.
        v("status", s.status, Valores(status_faturas));
    }
};

// Faturas do cartão, da referência mais nova para a mais antiga; a atual sempre aparece.
Resultado<std::vector<Fatura>> faturas_listar(AppState& estado, int64_t usuario, int64_t cartao);
