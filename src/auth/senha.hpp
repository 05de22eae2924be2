#pragma once
#include <string_view>

#include "lib/erro.hpp"

inline constexpr const char* mensagem_senha_curta = "A senha precisa ter pelo menos 4 caracteres.";

// Pelo menos 4 caracteres Unicode; a senha vale como foi digitada, sem aparar.
Resultado<void> validate_password(std::string_view senha);
