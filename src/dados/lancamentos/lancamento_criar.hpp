#pragma once
// Operação única de criação de lançamentos: o comando `lancamento_criar`, que também grava o
// pagamento de fatura.
#include <cstdint>
#include <optional>
#include <string>

#include "lib/decodificar.hpp"
#include "lib/estado.hpp"

struct LancamentoIn {
    std::string tipo;
    int64_t conta_id = 0;
    std::optional<int64_t> conta_destino_id;
    std::optional<int64_t> categoria_id;
    std::string descricao;
    int64_t valor = 0;
    std::string data;
    std::optional<Uint32> parcelas;
    std::optional<std::string> fatura_ref;
    std::optional<int64_t> recorrencia_id;
    std::optional<std::string> recorrencia_ref;
};

DetalheErro decodificar(const Json& v, LancamentoIn& l);

// Faz a própria verificação de sessão e pega a trava do banco: quem chama não segura
// nenhuma das duas. Grava todas as parcelas ou nenhuma.
Resultado<Nulo> lancamento_criar(AppState& estado, const LancamentoIn& l);
