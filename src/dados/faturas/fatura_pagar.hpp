#pragma once
#include <cstdint>
#include <string>

#include "dados/lancamentos/lancamento_criar.hpp"
#include "dados/meses.hpp"
#include "lib/contrato/json.hpp"
#include "lib/estado.hpp"

struct PagamentoIn {
    static constexpr const char* nome_registro = "PagamentoIn";
    int64_t cartao_id = 0;
    int64_t conta_id = 0;
    std::string referencia;
    int64_t valor = 0;
    std::string data;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("cartao_id", s.cartao_id);
        v("conta_id", s.conta_id);
        v("referencia", s.referencia);
        v("valor", s.valor);
        v("data", s.data);
    }

    // A referência ilegível é recusada antes da verificação de sessão.
    static Resultado<void> conferir(const PagamentoIn& p);
};

// O pagamento de uma fatura: a transferência da conta para o cartão com a referência dela e
// a descrição "Pagamento da fatura MM/AAAA". A importação grava o mesmo.
LancamentoIn lancamento_do_pagamento(int64_t cartao_id, int64_t conta_id, Mes referencia,
                                     int64_t valor, std::string data);

// Uma transferência da conta para o cartão com a referência da fatura, gravada pela
// criação comum de lançamentos; o resto dos dados é conferido por ela.
Resultado<Nulo> fatura_pagar(AppState& estado, int64_t usuario, PagamentoIn p);
