#pragma once
// O que a importação lembra de uma vez para a outra, por usuário: a conta de cada conta de
// extrato (ACCTID) e as colunas da planilha de cada conta.
#include <cstdint>
#include <optional>
#include <string>

#include "dados/importacao/extrato.hpp"
#include "lib/sqlite/banco.hpp"

Resultado<std::optional<int64_t>> conta_lembrada(const Banco& banco, int64_t usuario,
                                                 const std::string& conta_externa);
Resultado<std::optional<ColunasCsv>> colunas_lembradas(const Banco& banco, int64_t conta_id);

// Quem chama já conferiu que a conta é do usuário.
Resultado<void> lembrar(const Banco& banco, int64_t usuario, int64_t conta_id,
                        const std::optional<std::string>& conta_externa,
                        const std::optional<ColunasCsv>& colunas);
