#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "lib/contrato/contrato.hpp"
#include "lib/estado.hpp"

struct LancamentoEdit {
    static constexpr const char* nome_registro = "LancamentoEdit";
    std::string descricao;
    int64_t valor = 0;
    std::string data;
    std::optional<int64_t> categoria_id;
    std::optional<std::string> fatura_ref;
    std::optional<int64_t> conta_id;          // null mantém a atual
    std::optional<int64_t> conta_destino_id;  // null mantém a atual

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("descricao", s.descricao);
        v("valor", s.valor);
        v("data", s.data);
        v("categoria_id", s.categoria_id);
        v("fatura_ref", s.fatura_ref);
        v("conta_id", s.conta_id);
        v("conta_destino_id", s.conta_destino_id);
    }
};

// Edita uma linha; só a troca de contas se espalha pelo grupo inteiro, com as faturas
// recalculadas. Tudo numa transação: uma falha deixa linha e grupo como estavam.
Resultado<Nulo> lancamento_atualizar(AppState& estado, int64_t usuario, int64_t id,
                                     const LancamentoEdit& l);
