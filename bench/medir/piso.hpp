#pragma once
// O piso de um comando: o mesmo SQL rodado direto na conexão, sem superfície nem JSON.
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dados/lancamentos/linhas.hpp"
#include "lib/erro.hpp"

struct Consulta {
    std::string sql;
    std::vector<ParametroLinha> parametros;  // ligados na ordem: ?1 (ou o primeiro "?"), ?2...
};

// Prepara, liga, percorre e lê cada coluna de cada linha; devolve quantas linhas vieram.
Resultado<int64_t> rodar_piso(sqlite3* con, const Consulta& consulta);
