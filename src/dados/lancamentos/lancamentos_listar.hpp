#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dados/lancamentos/linhas.hpp"
#include "lib/contrato/contrato.hpp"
#include "lib/estado.hpp"

// Ausente ou null: sem condição.
struct Filtro {
    static constexpr const char* nome_registro = "Filtro";
    std::optional<std::string> inicio;
    std::optional<std::string> fim;
    std::optional<int64_t> conta_id;
    std::optional<int64_t> categoria_id;
    std::optional<std::string> tipo;
    std::optional<std::string> texto;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("inicio", s.inicio);
        v("fim", s.fim);
        v("conta_id", s.conta_id);
        v("categoria_id", s.categoria_id);
        v("tipo", s.tipo);
        v("texto", s.texto);
    }
};

// A consulta da listagem: condições do filtro, na ordem fixa, e a ordenação do mais novo ao
// mais antigo. Com período, anda pelas datas do usuário; com conta e sem período, pelas
// linhas da conta.
ConsultaLinhas consulta_listagem(int64_t usuario, const Filtro& f);

// Lançamentos do usuário que atendem a todos os filtros, do mais novo ao mais antigo.
Resultado<ListaEscrita<LinhaLancamento>> lancamentos_listar(AppState& estado, int64_t usuario,
                                                            const Filtro& f);
