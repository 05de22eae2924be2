/*
 * Defines the input of the save command, with the list of its fields that membros hands one by one
 * to a visitor under their external names.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "dados/contas/categorias.hpp"
#include "lib/contrato/contrato.hpp"
#include "lib/estado.hpp"

struct RecorrenciaIn {
    static constexpr const char* nome_registro = "RecorrenciaIn";
    std::optional<int64_t> id;
    std::string tipo;
    int64_t conta_id = 0;
    std::optional<int64_t> categoria_id;
    std::string descricao;
    int64_t valor = 0;
    Uint32 dia;
    bool ativa = true;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("id", s.id);
        // The allowed values go along with the field; recorrencia_salvar checks the type against
        // the same tipos_categoria before it writes.
        v("tipo", s.tipo, Valores(tipos_categoria));
        v("conta_id", s.conta_id);
        v("categoria_id", s.categoria_id);
        v("descricao", s.descricao);
        v("valor", s.valor);
        v("dia", s.dia);
        v("ativa", s.ativa);
    }
};

// Cria (sem id) ou altera a conta fixa; responde o id dela.
Resultado<int64_t> recorrencia_salvar(AppState& estado, int64_t usuario, RecorrenciaIn r);
