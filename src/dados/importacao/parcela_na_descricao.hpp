#pragma once
// A parcela que os extratos de cartão escrevem na descrição: "LOJA X 03/10", "PARC 3/10",
// "Parcela 3/10", "Parc. 3 de 10". A mesma compra volta mês a mês com outro número.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dados/meses.hpp"

struct ParcelaExtrato {
    static constexpr const char* nome_registro = "ParcelaExtrato";
    int64_t numero = 0;
    int64_t total = 0;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("numero", s.numero);
        v("total", s.total);
    }
    bool operator==(const ParcelaExtrato&) const = default;
};

struct DescricaoComParcela {
    // A descrição sem o marcador nem a palavra que o anuncia, aparada.
    std::string compra;
    std::optional<ParcelaExtrato> parcela;
};

// Um "n/m" que um "PARC"/"Parcela" anuncia (também "n de m"); sem anúncio, o último "n/m" solto
// (sem dígitos nem "/" colados: "12/05/2026" é data) que não seja dia e mês a até
// `dias_de_uma_data` dias de `data` ("UBER 05/10" em 05/10 é data). Sempre 1 ≤ n ≤ m e
// 2 ≤ m ≤ 120.
inline constexpr int64_t dias_de_uma_data = 5;
DescricaoComParcela separar_parcela(std::string_view descricao,
                                    std::optional<Data> data = std::nullopt);
