#pragma once
// Busca interna de uma conta do usuário (tipo e dias do cartão) e de uma categoria dele.
#include <cstdint>
#include <optional>
#include <string>

#include "lib/sqlite/banco.hpp"

inline constexpr const char* mensagem_conta_nao_encontrada = "Conta não encontrada.";
inline constexpr const char* mensagem_categoria_nao_encontrada = "Categoria não encontrada.";

struct ContaBuscada {
    std::string tipo;
    std::optional<int64_t> dia_fechamento;
    std::optional<int64_t> dia_vencimento;

    // Dias efetivos de um cartão: sem fechamento vale 1, sem vencimento vale 10.
    int64_t fechamento() const { return dia_fechamento.value_or(1); }
    int64_t vencimento() const { return dia_vencimento.value_or(10); }
};

// ?1 conta, ?2 usuário.
inline constexpr const char* sql_buscar_conta =
    "SELECT tipo, dia_fechamento, dia_vencimento FROM contas WHERE id = ?1 AND usuario_id = ?2";

// Não olha `ativa`: contas inativas continuam utilizáveis.
Resultado<ContaBuscada> buscar_conta(const Banco& banco, int64_t usuario, int64_t conta_id);

// O tipo ("saida" ou "entrada") de uma categoria do usuário.
Resultado<std::string> tipo_da_categoria(const Banco& banco, int64_t usuario,
                                         int64_t categoria_id);

// Os ids são sequenciais: sem esta busca, um usuário gravaria a categoria de outro e veria o
// nome e a cor dela. Sem categoria (nula) passa.
Resultado<void> conferir_categoria(const Banco& banco, int64_t usuario,
                                   std::optional<int64_t> categoria_id);
