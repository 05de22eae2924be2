#pragma once
#include <cstdint>

#include "lib/estado.hpp"
#include "lib/contrato/json.hpp"

// Apaga a linha, ou com `todas` o grupo inteiro; as parcelas que restam não são renumeradas.
Resultado<Nulo> lancamento_excluir(AppState& estado, int64_t usuario, int64_t id, bool todas);
