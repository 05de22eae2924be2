#pragma once
// Tabela de ajustes do arquivo inteiro (não é por usuário).
#include <optional>
#include <string>

#include "lib/sqlite/banco.hpp"

Resultado<std::optional<std::string>> config_get(const Banco& banco, const std::string& chave);
// Sem valor, apaga a chave (apagar uma chave inexistente não é erro).
Resultado<void> config_set(const Banco& banco, const std::string& chave,
                           const std::optional<std::string>& valor);
