#pragma once
// Contas fixas: modelos mensais; cada mês diz se a ocorrência já foi lançada.
#include <cstdint>
#include <optional>
#include <string>

#include "lib/registro.hpp"

struct RecorrenciaIn {
    std::optional<int64_t> id;
    std::string tipo;
    int64_t conta_id = 0;
    std::optional<int64_t> categoria_id;
    std::string descricao;
    int64_t valor = 0;
    Uint32 dia;
    bool ativa = true;
};

DetalheErro decodificar(const Json& v, RecorrenciaIn& r);

// Consulta da listagem, à vista para a medição: ?1 usuário, ?2 referência AAAA-MM.
inline constexpr const char* sql_recorrencias_listar =
    "SELECT r.id, r.tipo, r.conta_id, ct.nome, r.categoria_id, cg.nome, cg.cor, "
    "r.descricao, r.valor, r.dia, r.ativa, "
    "(SELECT l.id FROM lancamentos l WHERE l.recorrencia_id = r.id AND "
    "l.recorrencia_ref = ?2 LIMIT 1), "
    "(SELECT SUM(l.valor) FROM lancamentos l WHERE l.recorrencia_id = r.id AND "
    "l.recorrencia_ref = ?2) "
    "FROM recorrencias r JOIN contas ct ON ct.id = r.conta_id "
    "LEFT JOIN categorias cg ON cg.id = r.categoria_id WHERE r.usuario_id = ?1 "
    "ORDER BY r.ativa DESC, r.dia, r.descricao COLLATE NOCASE";

Resultado<Json> recorrencias_listar(AppState& estado, int64_t usuario, std::string referencia);
Resultado<int64_t> recorrencia_salvar(AppState& estado, int64_t usuario, RecorrenciaIn r);
Resultado<Nulo> recorrencia_excluir(AppState& estado, int64_t usuario, int64_t id);

void registrar_recorrencias(Registro& registro);
