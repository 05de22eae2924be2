#pragma once
// Laços sobre as linhas de um resultado; param no primeiro erro do banco.
#include "lib/sqlite/banco.hpp"
#include "lib/contrato/json.hpp"

#include <vector>

// Chama `linha(c)` para cada linha do resultado.
template <class F>
Resultado<void> percorrer(Comando& c, F linha) {
    for (;;) {
        auto r = c.passo();
        if (!r) return std::unexpected(r.error());
        if (!*r) return {};
        linha(c);
    }
}

// Junta as linhas numa lista, uma linha convertida por vez.
template <class Converter>
auto juntar_linhas(Comando& c, Converter converter)
    -> Resultado<std::vector<decltype(converter(c))>> {
    std::vector<decltype(converter(c))> lista;
    auto r = percorrer(c, [&](const Comando& l) { lista.push_back(converter(l)); });
    if (!r) return std::unexpected(r.error());
    return lista;
}
