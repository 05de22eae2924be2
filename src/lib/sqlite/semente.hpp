#pragma once
#include <cstdint>

#include "lib/sqlite/banco.hpp"

// Categorias iniciais e a carteira de um usuário novo; roda dentro da transação do cadastro.
Resultado<void> seed_new_user(const Banco& banco, int64_t usuario_id);
