#pragma once
// Contas (bancos, carteiras e cartões) com saldos calculados a cada listagem.
#include <cstdint>
#include <optional>
#include <string>

#include "lib/registro.hpp"

struct ContaIn {
    std::optional<int64_t> id;
    std::string nome;
    std::string tipo;
    int64_t saldo_inicial = 0;
    int64_t limite = 0;
    std::optional<int64_t> dia_fechamento;
    std::optional<int64_t> dia_vencimento;
    std::string cor;
    bool ativa = true;
};

DetalheErro decodificar(const Json& v, ContaIn& c);

// Consulta da listagem com os dois saldos (?1 usuário, ?2 hoje), à vista para a medição.
std::string sql_contas_listar(bool todas);

Resultado<Json> contas_listar(AppState& estado, int64_t usuario, bool todas);
Resultado<int64_t> conta_salvar(AppState& estado, int64_t usuario, ContaIn c);
Resultado<Nulo> conta_excluir(AppState& estado, int64_t usuario, int64_t id);

void registrar_contas(Registro& registro);
