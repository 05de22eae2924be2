#pragma once
// Os limites mensais do usuário, para a tela de categorias.
#include <cstdint>
#include <vector>

#include "lib/contrato/contrato.hpp"
#include "lib/estado.hpp"

struct LimiteCategoria {
    static constexpr const char* nome_registro = "LimiteCategoria";
    int64_t categoria_id = 0;
    int64_t limite = 0;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("categoria_id", s.categoria_id);
        v("limite", s.limite);
    }
};

// Limites das categorias de saída do usuário, por categoria.
Resultado<std::vector<LimiteCategoria>> orcamentos_listar(AppState& estado, int64_t usuario);
