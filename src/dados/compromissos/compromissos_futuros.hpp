#pragma once
// O que as compras no cartão já tomaram dos meses que vêm, tirado das somas das faturas; o que
// venceu sem ser pago fica no mês atual, marcado como vencido.
#include <cstdint>
#include <string>
#include <vector>

#include "lib/contrato/contrato.hpp"
#include "lib/estado.hpp"

struct CompromissoCartao {
    static constexpr const char* nome_registro = "CompromissoCartao";
    int64_t cartao_id = 0;
    std::string nome;
    std::string cor;
    int64_t valor = 0;
    int64_t vencido = 0;  // parte de `valor` em faturas que já venceram

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("cartao_id", s.cartao_id);
        v("nome", s.nome);
        v("cor", s.cor);
        v("valor", s.valor);
        v("vencido", s.vencido);
    }
};

struct CompromissoMes {
    static constexpr const char* nome_registro = "CompromissoMes";
    std::string referencia;
    std::vector<CompromissoCartao> cartoes;
    int64_t total = 0;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("referencia", s.referencia);
        v("cartoes", s.cartoes);
        v("total", s.total);
    }
};

struct LimiteCartao {
    static constexpr const char* nome_registro = "LimiteCartao";
    int64_t cartao_id = 0;
    std::string nome;
    int64_t limite = 0;
    int64_t comprometido = 0;
    int64_t disponivel = 0;
    int64_t compras_em_andamento = 0;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("cartao_id", s.cartao_id);
        v("nome", s.nome);
        v("limite", s.limite);
        v("comprometido", s.comprometido);
        v("disponivel", s.disponivel);
        v("compras_em_andamento", s.compras_em_andamento);
    }
};

struct Compromissos {
    static constexpr const char* nome_registro = "Compromissos";
    std::vector<CompromissoMes> meses;
    std::vector<LimiteCartao> cartoes;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("meses", s.meses);
        v("cartoes", s.cartoes);
    }
};

// Por mês, do atual em diante enquanto houver algo a pagar, o que cada cartão ainda deve (as
// faturas vencidas e não pagas somadas ao mês atual); e, por cartão, ativo ou não, quanto do
// limite tudo isso toma: o "Disponível" que a tela de cartões mostra em todo lugar.
Resultado<Compromissos> compromissos_futuros(AppState& estado, int64_t usuario);
