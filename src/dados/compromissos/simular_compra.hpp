#pragma once
// O efeito de uma compra no cartão antes de fazê-la, pelas regras da criação de compras.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lib/contrato/contrato.hpp"
#include "lib/estado.hpp"

struct SimulacaoIn {
    static constexpr const char* nome_registro = "SimulacaoIn";
    int64_t cartao_id = 0;
    int64_t valor = 0;
    std::optional<Uint32> parcelas;
    std::string data;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("cartao_id", s.cartao_id);
        v("valor", s.valor);
        v("parcelas", s.parcelas);
        v("data", s.data);
    }
};

struct ParcelaSimulada {
    static constexpr const char* nome_registro = "ParcelaSimulada";
    int64_t numero = 0;
    int64_t valor = 0;
    std::string fatura_ref;
    std::string vencimento;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("numero", s.numero);
        v("valor", s.valor);
        v("fatura_ref", s.fatura_ref);
        v("vencimento", s.vencimento);
    }
};

struct FaturaSimulada {
    static constexpr const char* nome_registro = "FaturaSimulada";
    std::string referencia;
    int64_t atual = 0;
    int64_t nova = 0;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("referencia", s.referencia);
        v("atual", s.atual);
        v("nova", s.nova);
    }
};

struct Simulacao {
    static constexpr const char* nome_registro = "Simulacao";
    std::vector<ParcelaSimulada> parcelas;
    std::vector<FaturaSimulada> faturas;
    int64_t disponivel_depois = 0;
    int64_t melhor_dia = 0;
    int64_t dias_ate_vencimento = 0;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("parcelas", s.parcelas);
        v("faturas", s.faturas);
        v("disponivel_depois", s.disponivel_depois);
        v("melhor_dia", s.melhor_dia);
        v("dias_ate_vencimento", s.dias_ate_vencimento);
    }
};

// Passa pelas mesmas verificações e cálculos da criação de uma compra no cartão, sem gravar:
// parcelas com fatura e vencimento, o total novo de cada fatura tocada, o limite que sobra e,
// a partir da data dada, o dia de compra com mais prazo até o vencimento.
Resultado<Simulacao> simular_compra(AppState& estado, int64_t usuario, SimulacaoIn s);
