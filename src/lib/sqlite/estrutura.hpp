#pragma once
// A estrutura de um banco, independente de como o SQL dele foi escrito: espaços, quebras de
// linha, comentários, maiúsculas e aspas nos nomes não contam; tabelas, colunas (tipo,
// NOT NULL, padrão, colação, chave), chaves estrangeiras, CHECKs, índices (colunas, unicidade,
// condição) e gatilhos, sim.
#include <string>
#include <string_view>
#include <vector>

#include "lib/sqlite/banco.hpp"

// O SQL em fichas: palavras e nomes em minúsculas e sem aspas, textos entre aspas simples
// como estão, sem espaços nem comentários.
std::vector<std::string> fichas_sql(std::string_view sql);

// Uma linha por fato da estrutura, em ordem; dois bancos de mesma estrutura dão a mesma lista.
// As tabelas internas do SQLite (sqlite_*) ficam de fora.
Resultado<std::vector<std::string>> descrever_estrutura(const Banco& banco);
