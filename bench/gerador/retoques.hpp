#pragma once
// Correções e exclusões feitas depois, pelos próprios comandos de edição e exclusão.
#include <cstdint>
#include <span>

#include "gerador/acaso.hpp"
#include "gerador/historia.hpp"
#include "lib/estado.hpp"

struct HistoriaGravada {
    const UsuarioGerado* usuario;
    FaixaGerada faixa;
};

struct Retoques {
    int64_t editadas = 0;
    int64_t apagadas = 0;
};

// Edita `edicoes` linhas (valor e descrição corrigidos; as primeiras são compras que trocam
// de cartão, o que refaz as faturas do grupo) e apaga `exclusoes` linhas avulsas.
Resultado<Retoques> retocar(AppState& estado, Acaso& acaso, std::span<const HistoriaGravada> casa,
                            int64_t edicoes, int64_t exclusoes);
