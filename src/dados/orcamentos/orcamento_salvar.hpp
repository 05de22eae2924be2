#pragma once
// O limite mensal de uma categoria de saída do usuário.
#include <cstdint>

#include "lib/contrato/contrato.hpp"
#include "lib/estado.hpp"
#include "lib/sqlite/banco.hpp"

inline constexpr const char* mensagem_limite_negativo = "O limite mensal não pode ser negativo.";
inline constexpr const char* mensagem_limite_so_saida =
    "Só categorias de saída têm limite mensal.";

struct OrcamentoIn {
    static constexpr const char* nome_registro = "OrcamentoIn";
    int64_t categoria_id = 0;
    int64_t limite = 0;  // centavos; 0 tira o limite

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("categoria_id", s.categoria_id);
        v("limite", s.limite);
    }
};

// Confere o valor e a categoria (do usuário; de saída para ter limite) e grava ou tira o
// limite. Usa a conexão já travada: serve ao comando e ao salvar de uma categoria, dentro da
// transação dele.
Resultado<void> gravar_limite(const Banco& banco, int64_t usuario, int64_t categoria,
                              int64_t limite);

Resultado<Nulo> orcamento_salvar(AppState& estado, int64_t usuario, OrcamentoIn o);
