/*
 * Declares the input record for a recurring bill, its JSON decoder, the list, save and delete
 * commands, and the function that registers them.
 */
#pragma once
// Contas fixas: modelos mensais; cada mês diz se a ocorrência já foi lançada.
#include <cstdint>
#include <optional>
#include <string>

#include "registro.hpp"

struct RecorrenciaIn {
    // Decides what saving does: with no id a row is inserted, with one that row is updated.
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

Resultado<Json> recorrencias_listar(AppState& estado, int64_t usuario, std::string referencia);
Resultado<int64_t> recorrencia_salvar(AppState& estado, int64_t usuario, RecorrenciaIn r);
Resultado<Nulo> recorrencia_excluir(AppState& estado, int64_t usuario, int64_t id);

void registrar_recorrencias(Registro& registro);
