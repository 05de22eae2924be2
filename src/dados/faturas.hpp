#pragma once
// Faturas de cartão: derivadas a cada pedido dos lançamentos que levam a referência.
#include <cstdint>
#include <string>

#include "registro.hpp"

inline constexpr const char* mensagem_nao_e_cartao = "Esta conta não é um cartão.";

// Faturas do cartão, da referência mais nova para a mais antiga; a atual sempre aparece.
Resultado<Json> faturas_listar(AppState& estado, int64_t usuario, int64_t cartao);

void registrar_faturas(Registro& registro);
