#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "lib/contrato/contrato.hpp"
#include "lib/estado.hpp"

struct FluxoMes {
    static constexpr const char* nome_registro = "FluxoMes";
    int64_t mes = 0;
    int64_t entradas = 0;
    int64_t saidas = 0;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("mes", s.mes);
        v("entradas", s.entradas);
        v("saidas", s.saidas);
    }
};

// À vista para que a medição rode o mesmo SQL sem a superfície; lê os totais por dia e
// tipo que os gatilhos do arquivo mantêm. ?1 usuário, ?2 primeiro dia do ano,
// ?3 último dia.
inline constexpr const char* sql_rel_fluxo_anual =
    "SELECT CAST(substr(data, 6, 2) AS INTEGER), "
    "SUM(CASE WHEN tipo = 'entrada' THEN total ELSE 0 END), "
    "SUM(CASE WHEN tipo = 'saida' THEN total ELSE 0 END) FROM resumo_dia "
    "WHERE usuario_id = ?1 AND tipo IN ('entrada', 'saida') AND data >= ?2 AND data <= ?3 "
    "GROUP BY 1";

// Os doze meses do ano, sempre todos.
Resultado<std::vector<FluxoMes>> rel_fluxo_anual(AppState& estado, int64_t usuario, Int32 ano);
