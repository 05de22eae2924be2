#pragma once
// A parcela que os extratos de cartão escrevem na descrição: "LOJA X 03/10", "PARC 3/10",
// "Parcela 3/10". A mesma compra volta mês a mês com outro número.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// O último "n/m" solto (sem dígitos nem "/" colados: "12/05/2026" é data) com 1 ≤ n ≤ m e
// 2 ≤ m ≤ 120.
DescricaoComParcela separar_parcela(std::string_view descricao);
