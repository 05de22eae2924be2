#pragma once
// Uma casa gerada aberta como o programa a abre, com o usuário principal já dentro.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "lib/estado.hpp"
#include "lib/contrato/registro.hpp"

struct CasaMedida {
    std::string nome;  // "pesada" ou "estresse"
    int64_t lancamentos = 0;
    std::unique_ptr<AppState> estado;
    int64_t usuario = 0;
    std::vector<int64_t> cartoes;
    int64_t categoria_compras = 0;
};

// O arquivo da casa no cache da medição (build/bench-cache, ou MARVU_BENCH_CACHE), gerado na
// primeira vez (semente 1).
Resultado<std::filesystem::path> arquivo_da_casa(int64_t lancamentos);

// Abre `arquivo` com open_database, hoje fixo no fim da história, usuário principal dentro.
Resultado<CasaMedida> abrir_casa(std::string nome, int64_t lancamentos,
                                 const std::filesystem::path& arquivo);
