#pragma once
// A casa medida: três pessoas, suas contas, contas fixas e hábitos de gasto.
#include <cstdint>
#include <span>

// O papel de cada conta na história (a carteira é a que todo usuário novo já ganha).
enum class Papel { carteira, principal, secundaria, poupanca, cartao };

struct ContaModelo {
    Papel papel;
    const char* nome;
    const char* tipo;
    int64_t saldo_inicial;
    int64_t limite;
    int64_t fechamento;  // 0 fora dos cartões
    int64_t vencimento;
    const char* cor;
};

struct FixaModelo {
    const char* descricao;
    const char* tipo;
    Papel papel;
    int cartao;  // qual cartão, quando o papel é cartão
    const char* categoria;
    int64_t valor;  // valor de hoje; os anos anteriores saem corrigidos para trás
    int dia;
    int variacao_pct;  // contas de consumo mudam de valor a cada mês
    bool ativa;        // as pausadas deixaram de ser lançadas nos últimos anos
};

struct GastoModelo {
    const char* categoria;
    int peso;
    int64_t minimo;
    int64_t maximo;
    std::span<const char* const> descricoes;
};

struct PerfilUsuario {
    const char* nome;
    const char* login;
    int meses;               // anos de história até hoje, em meses
    int parte_por_mil;       // parte dos lançamentos da casa
    double gasto_no_cartao;  // chance de um gasto ir para um cartão
    bool extras;             // rendas extras, aplicações e saques
    std::span<const ContaModelo> contas;
    std::span<const FixaModelo> fixas;
};

std::span<const PerfilUsuario> perfis_da_casa();
std::span<const GastoModelo> gastos_da_casa();
