#pragma once
// Linhas de lançamentos e de contas fixas gravadas direto no banco, para testar quem
// só as lê (saldos, exclusões) sem depender dos comandos que as criam.
#include <cstdint>
#include <optional>
#include <string>

#include "lib/estado.hpp"

struct LancamentoDireto {
    std::string tipo;
    int64_t conta;
    std::optional<int64_t> destino;
    int64_t valor;
    std::string data;
    std::optional<int64_t> categoria = std::nullopt;
};

int64_t gravar_lancamento(AppState& estado, int64_t usuario, const LancamentoDireto& l);
int64_t gravar_recorrencia(AppState& estado, int64_t usuario, int64_t conta,
                           std::optional<int64_t> categoria = std::nullopt);
