#pragma once
// Um backup por dia na pasta escolhida, guardando os dez mais novos.
#include <optional>
#include <string>

#include "lib/estado.hpp"

// O caminho do arquivo escrito, ou nada quando está desligado ou já houve backup hoje.
Resultado<std::optional<std::string>> backup_automatico(AppState& estado, int64_t usuario);
