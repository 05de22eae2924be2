#pragma once
#include <cstdint>
#include <string>

#include "lib/contrato/contrato.hpp"
#include "lib/estado.hpp"

struct Totais {
    static constexpr const char* nome_registro = "Totais";
    int64_t entradas = 0;
    int64_t saidas = 0;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("entradas", s.entradas);
        v("saidas", s.saidas);
    }
};

// À vista para que a medição rode o mesmo SQL sem a superfície; lê os totais por dia e
// tipo que os gatilhos do arquivo mantêm. ?1 usuário, ?2 início, ?3 fim.
inline constexpr const char* sql_rel_totais =
    "SELECT COALESCE(SUM(CASE WHEN tipo = 'entrada' THEN total END), 0), "
    "COALESCE(SUM(CASE WHEN tipo = 'saida' THEN total END), 0) "
    "FROM resumo_dia WHERE usuario_id = ?1 AND tipo IN ('entrada', 'saida') "
    "AND data >= ?2 AND data <= ?3";

// Entradas e saídas com data de `inicio` a `fim`, as duas pontas incluídas.
Resultado<Totais> rel_totais(AppState& estado, int64_t usuario, std::string inicio,
                             std::string fim);
