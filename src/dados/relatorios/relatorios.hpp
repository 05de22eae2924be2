#pragma once
// Relatórios somados pelo banco sobre os lançamentos do usuário; transferências não são
// receita nem despesa (a compra no cartão já contou quando foi feita).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lib/registro.hpp"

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

struct TotalCategoria {
    static constexpr const char* nome_registro = "TotalCategoria";
    std::optional<int64_t> categoria_id;
    std::string nome;
    std::string cor;
    int64_t total = 0;
    int64_t quantidade = 0;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("categoria_id", s.categoria_id);
        v("nome", s.nome);
        v("cor", s.cor);
        v("total", s.total);
        v("quantidade", s.quantidade);
    }
};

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

// As consultas ficam à vista para que a medição rode o mesmo SQL sem a superfície. Leem os
// totais por dia, tipo e categoria que os gatilhos do arquivo mantêm (categoria 0 = nenhuma).
// ?1 usuário, ?2 início, ?3 fim.
inline constexpr const char* sql_rel_totais =
    "SELECT COALESCE(SUM(CASE WHEN tipo = 'entrada' THEN total END), 0), "
    "COALESCE(SUM(CASE WHEN tipo = 'saida' THEN total END), 0) "
    "FROM resumo_dia WHERE usuario_id = ?1 AND tipo IN ('entrada', 'saida') "
    "AND data >= ?2 AND data <= ?3";
// ?1 usuário, ?2 tipo, ?3 início, ?4 fim.
inline constexpr const char* sql_rel_categorias =
    "SELECT NULLIF(r.categoria_id, 0), COALESCE(g.nome, 'Sem categoria'), "
    "COALESCE(g.cor, '#94a3b8'), SUM(r.total), SUM(r.n) "
    "FROM resumo_dia r LEFT JOIN categorias g ON g.id = NULLIF(r.categoria_id, 0) "
    "WHERE r.usuario_id = ?1 AND r.tipo = ?2 AND r.data >= ?3 AND r.data <= ?4 "
    "GROUP BY r.categoria_id ORDER BY 4 DESC";
// ?1 usuário, ?2 primeiro dia do ano, ?3 último dia.
inline constexpr const char* sql_rel_fluxo_anual =
    "SELECT CAST(substr(data, 6, 2) AS INTEGER), "
    "SUM(CASE WHEN tipo = 'entrada' THEN total ELSE 0 END), "
    "SUM(CASE WHEN tipo = 'saida' THEN total ELSE 0 END) FROM resumo_dia "
    "WHERE usuario_id = ?1 AND tipo IN ('entrada', 'saida') AND data >= ?2 AND data <= ?3 "
    "GROUP BY 1";

// Entradas e saídas com data de `inicio` a `fim`, as duas pontas incluídas.
Resultado<Totais> rel_totais(AppState& estado, int64_t usuario, std::string inicio,
                             std::string fim);
// Total por categoria do tipo pedido, do maior para o menor.
Resultado<std::vector<TotalCategoria>> rel_categorias(AppState& estado, int64_t usuario,
                                                      std::string inicio, std::string fim,
                                                      std::string tipo);
// Os doze meses do ano, sempre todos.
Resultado<std::vector<FluxoMes>> rel_fluxo_anual(AppState& estado, int64_t usuario, Int32 ano);

void registrar_relatorios(Registro& registro);
