#pragma once
// O texto JSON que chega de fora (o corpo de um pedido da ponte, a mensagem da janela), lido
// de um só jeito nos dois caminhos.
#include <cstddef>
#include <optional>
#include <string_view>

#include "lib/contrato/json.hpp"

// Nenhum comando pede mais que uns poucos níveis; um texto aninhado sem fim seria montado
// inteiro (centenas de MiB) só para ser recusado depois.
inline constexpr std::size_t profundidade_json_maxima = 64;

// O objeto JSON do texto, ou nada quando o texto não é um objeto JSON ou passa da
// profundidade máxima.
std::optional<Json> objeto_json(std::string_view texto);
