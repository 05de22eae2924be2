#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dados/contas/categorias.hpp"
#include "lib/contrato/contrato.hpp"
#include "lib/estado.hpp"

// Uma conta fixa listada para um mês: o vencimento nesse mês e o que já foi lançado nele.
struct Recorrencia {
    static constexpr const char* nome_registro = "Recorrencia";
    int64_t id = 0;
    std::string tipo;
    int64_t conta_id = 0;
    std::string conta_nome;
    std::optional<int64_t> categoria_id;
    std::optional<std::string> categoria_nome;
    std::optional<std::string> categoria_cor;
    std::string descricao;
    int64_t valor = 0;
    int64_t dia = 0;
    bool ativa = true;
    std::string vencimento;
    std::optional<int64_t> lancado_id;
    std::optional<int64_t> lancado_valor;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("id", s.id);
        v("tipo", s.tipo, Valores(tipos_categoria));
        v("conta_id", s.conta_id);
        v("conta_nome", s.conta_nome);
        v("categoria_id", s.categoria_id);
        v("categoria_nome", s.categoria_nome);
        v("categoria_cor", s.categoria_cor);
        v("descricao", s.descricao);
        v("valor", s.valor);
        v("dia", s.dia);
        v("ativa", s.ativa);
        v("vencimento", s.vencimento);
        v("lancado_id", s.lancado_id);
        v("lancado_valor", s.lancado_valor);
    }
};

// Consulta da listagem, à vista para a medição: ?1 usuário, ?2 referência AAAA-MM. O índice
// dos lançamentos vem escrito: com estatísticas que enganam, o planejador lia `lancamentos`
// inteira para cada conta fixa.
inline constexpr const char* sql_recorrencias_listar =
    "SELECT r.id, r.tipo, r.conta_id, ct.nome, r.categoria_id, cg.nome, cg.cor, "
    "r.descricao, r.valor, r.dia, r.ativa, "
    "(SELECT l.id FROM lancamentos l INDEXED BY ix_lanc_recorrencia WHERE "
    "l.recorrencia_id = r.id AND l.recorrencia_ref = ?2 LIMIT 1), "
    "(SELECT SUM(l.valor) FROM lancamentos l INDEXED BY ix_lanc_recorrencia WHERE "
    "l.recorrencia_id = r.id AND l.recorrencia_ref = ?2) "
    "FROM recorrencias r JOIN contas ct ON ct.id = r.conta_id "
    "LEFT JOIN categorias cg ON cg.id = r.categoria_id WHERE r.usuario_id = ?1 "
    "ORDER BY r.ativa DESC, r.dia, r.descricao COLLATE NOCASE";

Resultado<std::vector<Recorrencia>> recorrencias_listar(AppState& estado, int64_t usuario,
                                                        std::string referencia);
