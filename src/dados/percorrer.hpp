#pragma once
#include "banco.hpp"

// Chama `linha(c)` para cada linha do resultado; para no primeiro erro do banco.
template <class F>
Resultado<void> percorrer(Comando& c, F linha) {
    for (;;) {
        auto r = c.passo();
        if (!r) return std::unexpected(r.error());
        if (!*r) return {};
        linha(c);
    }
}
