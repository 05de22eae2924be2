#pragma once
// Tamanho máximo dos textos livres que uma pessoa digita, em caracteres Unicode depois de
// aparados. Ninguém chega perto no uso normal; sem eles um nome de milhões de caracteres
// vira respostas de centenas de megabytes. A página usa os mesmos números (ui/src/limites.ts).
#include <cstddef>
#include <string>
#include <string_view>

#include "lib/erro.hpp"
#include "lib/texto.hpp"

// Nomes de usuário, conta e categoria; descrição de conta fixa.
inline constexpr std::size_t limite_nome = 120;
inline constexpr std::size_t limite_login = 60;
// Descrição de lançamento.
inline constexpr std::size_t limite_descricao = 300;

// Recusa com "<sujeito> pode ter no máximo N caracteres." quando o texto passa do limite.
inline Resultado<void> conferir_tamanho(std::string_view texto, std::size_t limite,
                                        std::string_view sujeito) {
    if (contar_caracteres(texto) <= limite) return {};
    return falha(std::string(sujeito) + " pode ter no máximo " + std::to_string(limite) +
                 " caracteres.");
}
