#pragma once
// Faturas de cartão: derivadas a cada pedido dos lançamentos que levam a referência.
#include <cstdint>
#include <string>
#include <vector>

#include "dados/faturas/fatura_regras.hpp"
#include "dados/lancamentos/lancamento_criar.hpp"
#include "dados/lancamentos/linhas.hpp"
#include "lib/registro.hpp"

inline constexpr const char* mensagem_nao_e_cartao = "Esta conta não é um cartão.";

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
        v("status", s.status, Valores(status_faturas));
    }
};

// Faturas do cartão, da referência mais nova para a mais antiga; a atual sempre aparece.
Resultado<std::vector<Fatura>> faturas_listar(AppState& estado, int64_t usuario, int64_t cartao);

// Condição e ordem dos itens de uma fatura sobre a consulta de linhas.
CondicaoLinhas condicao_fatura_itens(int64_t cartao, const std::string& referencia);

// Compras, estornos e pagamentos de uma fatura, do mais antigo para o mais novo. A
// referência é comparada como veio.
Resultado<ListaEscrita<LinhaLancamento>> fatura_itens(AppState& estado, int64_t usuario,
                                                     int64_t cartao, std::string referencia);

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
};

// O lançamento que registra o pagamento: transferência da conta para o cartão com a
// referência da fatura. Só a referência é lida aqui; o resto fica com a criação.
Resultado<LancamentoIn> lancamento_de_pagamento(PagamentoIn p);

// Uma transferência da conta para o cartão com a referência da fatura, gravada pela
// criação comum de lançamentos (que faz a verificação de sessão).
Resultado<Nulo> fatura_pagar(AppState& estado, PagamentoIn p);

void registrar_faturas(Registro& registro);
