#pragma once
#include <cstdint>

#include "lib/contrato/json.hpp"
#include "lib/estado.hpp"

// Os lançamentos ficam, sem o vínculo.
Resultado<Nulo> recorrencia_excluir(AppState& estado, int64_t usuario, int64_t id);
