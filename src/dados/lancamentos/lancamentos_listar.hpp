#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dados/lancamentos/linhas.hpp"
#include "lib/decodificar.hpp"
#include "lib/estado.hpp"

// Ausente ou null: sem condição.
struct Filtro {
    std::optional<std::string> inicio;
    std::optional<std::string> fim;
    std::optional<int64_t> conta_id;
    std::optional<int64_t> categoria_id;
    std::optional<std::string> tipo;
    std::optional<std::string> texto;
};

DetalheErro decodificar(const Json& v, Filtro& f);

// Condições do filtro, na ordem fixa, e a ordenação do mais novo ao mais antigo.
CondicaoLinhas condicao_listagem(const Filtro& f);

// Lançamentos do usuário que atendem a todos os filtros, do mais novo ao mais antigo.
Resultado<std::vector<LinhaLancamento>> lancamentos_listar(AppState& estado, int64_t usuario,
                                                           const Filtro& f);
