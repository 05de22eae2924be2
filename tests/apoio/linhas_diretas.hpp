#pragma once
// Linhas gravadas direto no banco, sem as regras dos comandos: montam saldos, faturas, meses e
// relatórios exatos, e dados de outro usuário, para testar quem só os lê.
#include <cstdint>
#include <optional>
#include <string>

#include "lib/estado.hpp"

// Usuário com hashes de mentira (sem o custo do Argon2id) e a semente de um usuário novo.
int64_t gravar_usuario(AppState& estado, const std::string& login);

// Sem dias, o cartão fica com os dias nulos no banco.
int64_t gravar_conta(AppState& estado, int64_t usuario, const std::string& nome,
                     const std::string& tipo, std::optional<int64_t> fechamento = std::nullopt,
                     std::optional<int64_t> vencimento = std::nullopt);

// Só as colunas daqui; as outras (parcelas, grupo) ficam com o padrão do esquema.
struct LancamentoDireto {
    std::string tipo;
    int64_t conta = 0;
    int64_t valor = 0;
    std::string data;
    std::optional<int64_t> destino = std::nullopt;
    std::optional<int64_t> categoria = std::nullopt;
    std::optional<std::string> fatura_ref = std::nullopt;
    std::optional<int64_t> recorrencia_id = std::nullopt;
    std::optional<std::string> recorrencia_ref = std::nullopt;
    std::string descricao = "";
};

int64_t gravar_lancamento(AppState& estado, int64_t usuario, const LancamentoDireto& l);

// Uma saída de R$ 1.500,00 no dia 5, descrita "Aluguel".
int64_t gravar_recorrencia(AppState& estado, int64_t usuario, int64_t conta,
                           std::optional<int64_t> categoria = std::nullopt);
