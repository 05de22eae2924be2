#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lib/contrato/contrato.hpp"
#include "lib/estado.hpp"
#include "lib/sqlite/banco.hpp"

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

// À vista para que a medição rode o mesmo SQL sem a superfície; lê os totais por dia, tipo e
// categoria que os gatilhos do arquivo mantêm (categoria 0 = nenhuma). ?1 usuário, ?2 tipo,
// ?3 início, ?4 fim.
inline constexpr const char* sql_rel_categorias =
    "SELECT NULLIF(r.categoria_id, 0), COALESCE(g.nome, 'Sem categoria'), "
    "COALESCE(g.cor, '#94a3b8'), SUM(r.total), SUM(r.n) "
    "FROM resumo_dia r LEFT JOIN categorias g ON g.id = NULLIF(r.categoria_id, 0) "
    "WHERE r.usuario_id = ?1 AND r.tipo = ?2 AND r.data >= ?3 AND r.data <= ?4 "
    "GROUP BY r.categoria_id ORDER BY 4 DESC";

// Total por categoria do tipo pedido, do maior para o menor, numa conexão já travada: a
// mesma leitura serve ao relatório e a quem compara gastos com ele (o orçamento do mês).
Resultado<std::vector<TotalCategoria>> totais_por_categoria(const Banco& banco, int64_t usuario,
                                                            const std::string& inicio,
                                                            const std::string& fim,
                                                            const std::string& tipo);

// O relatório "Por categoria": a leitura acima com a trava do banco.
Resultado<std::vector<TotalCategoria>> rel_categorias(AppState& estado, int64_t usuario,
                                                      std::string inicio, std::string fim,
                                                      std::string tipo);
