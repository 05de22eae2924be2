#pragma once
// Busca na história inteira: o texto (cada palavra, em qualquer parte da descrição, da
// categoria ou das contas, sem caixa nem acento) e os filtros, com a contagem e as somas de
// tudo o que se achou e as linhas uma página por vez, da mais nova para a mais antiga.
#include <cstdint>
#include <optional>
#include <string>

#include "dados/lancamentos/linhas.hpp"
#include "lib/contrato/contrato.hpp"
#include "lib/estado.hpp"

// Ausente ou null: sem condição.
struct BuscaIn {
    static constexpr const char* nome_registro = "BuscaIn";
    std::optional<std::string> texto;
    std::optional<int64_t> conta_id;
    std::optional<int64_t> categoria_id;
    std::optional<std::string> tipo;
    std::optional<std::string> inicio;
    std::optional<std::string> fim;
    std::optional<int64_t> valor_min;
    std::optional<int64_t> valor_max;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("texto", s.texto);
        v("conta_id", s.conta_id);
        v("categoria_id", s.categoria_id);
        v("tipo", s.tipo, Valores(tipos_lancamento));
        v("inicio", s.inicio);
        v("fim", s.fim);
        v("valor_min", s.valor_min);
        v("valor_max", s.valor_max);
    }
};

struct ResultadoBusca {
    static constexpr const char* nome_registro = "ResultadoBusca";
    ListaEscrita<LinhaLancamento> linhas;
    int64_t encontrados = 0;
    int64_t soma_entradas = 0;
    int64_t soma_saidas = 0;
    // Onde a próxima página começa; null quando esta foi a última.
    std::optional<std::string> proximo;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("linhas", s.linhas);
        v("encontrados", s.encontrados);
        v("soma_entradas", s.soma_entradas);
        v("soma_saidas", s.soma_saidas);
        v("proximo", s.proximo);
    }
};

inline constexpr int64_t limite_busca_padrao = 100;
inline constexpr int64_t limite_busca_maximo = 500;

Resultado<ResultadoBusca> lancamentos_buscar(AppState& estado, int64_t usuario, BuscaIn b,
                                             std::optional<int64_t> limite,
                                             std::optional<std::string> apos);
