#pragma once
// Faturas de cartão: derivadas a cada pedido dos lançamentos que levam a referência.
#include <cstdint>
#include <string>
#include <vector>

#include "linhas.hpp"
#include "registro.hpp"

inline constexpr const char* mensagem_nao_e_cartao = "Esta conta não é um cartão.";

// Faturas do cartão, da referência mais nova para a mais antiga; a atual sempre aparece.
Resultado<Json> faturas_listar(AppState& estado, int64_t usuario, int64_t cartao);

// Compras, estornos e pagamentos de uma fatura, do mais antigo para o mais novo. A
// referência é comparada como veio.
Resultado<std::vector<LinhaLancamento>> fatura_itens(AppState& estado, int64_t usuario,
                                                     int64_t cartao, std::string referencia);

struct PagamentoIn {
    int64_t cartao_id = 0;
    int64_t conta_id = 0;
    std::string referencia;
    int64_t valor = 0;
    std::string data;
};

DetalheErro decodificar(const Json& v, PagamentoIn& p);

// Uma transferência da conta para o cartão com a referência da fatura, gravada pela
// criação comum de lançamentos (que faz a verificação de sessão).
Resultado<void> fatura_pagar(AppState& estado, PagamentoIn p);

void registrar_faturas(Registro& registro);
