#pragma once
// Contas (bancos, carteiras e cartões) com saldos calculados a cada listagem.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lib/contrato/registro.hpp"

inline constexpr const char* tipos_conta[] = {"banco", "carteira", "cartao"};

// Os membros gravados de uma conta, na ida e na volta; o id é opcional só na ida.
template <class Id>
struct ContaCom {
    Id id{};
    std::string nome;
    std::string tipo;
    int64_t saldo_inicial = 0;
    int64_t limite = 0;
    std::optional<int64_t> dia_fechamento;
    std::optional<int64_t> dia_vencimento;
    std::string cor;
    bool ativa = true;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("id", s.id);
        v("nome", s.nome);
        v("tipo", s.tipo, Valores(tipos_conta));
        v("saldo_inicial", s.saldo_inicial);
        v("limite", s.limite);
        v("dia_fechamento", s.dia_fechamento);
        v("dia_vencimento", s.dia_vencimento);
        v("cor", s.cor);
        v("ativa", s.ativa);
    }
};

struct ContaIn : ContaCom<std::optional<int64_t>> {
    static constexpr const char* nome_registro = "ContaIn";
};

// Uma conta listada, com o saldo até hoje e o saldo com todo o futuro já lançado.
struct Conta : ContaCom<int64_t> {
    static constexpr const char* nome_registro = "Conta";
    int64_t saldo_atual = 0;
    int64_t saldo_previsto = 0;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        ContaCom::membros(s, v);
        v("saldo_atual", s.saldo_atual);
        v("saldo_previsto", s.saldo_previsto);
    }
};

// Consulta da listagem com os dois saldos (?1 usuário, ?2 hoje), à vista para a medição.
std::string sql_contas_listar(bool todas);

Resultado<std::vector<Conta>> contas_listar(AppState& estado, int64_t usuario, bool todas);
Resultado<int64_t> conta_salvar(AppState& estado, int64_t usuario, ContaIn c);
Resultado<Nulo> conta_excluir(AppState& estado, int64_t usuario, int64_t id);

void registrar_contas(Registro& registro);
