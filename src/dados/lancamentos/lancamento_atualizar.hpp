#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "lib/decodificar.hpp"
#include "lib/estado.hpp"

struct LancamentoEdit {
    std::string descricao;
    int64_t valor = 0;
    std::string data;
    std::optional<int64_t> categoria_id;
    std::optional<std::string> fatura_ref;
    std::optional<int64_t> conta_id;          // null mantém a atual
    std::optional<int64_t> conta_destino_id;  // null mantém a atual
};

DetalheErro decodificar(const Json& v, LancamentoEdit& l);

// Edita uma linha; só a troca de contas se espalha pelo grupo inteiro, com as faturas
// recalculadas. Tudo numa transação: uma falha deixa linha e grupo como estavam.
Resultado<Nulo> lancamento_atualizar(AppState& estado, int64_t usuario, int64_t id,
                                     const LancamentoEdit& l);
