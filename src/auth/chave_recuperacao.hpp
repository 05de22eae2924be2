#pragma once
#include <string>
#include <string_view>

// 20 caracteres de "ABCDEFGHJKLMNPQRSTUVWXYZ23456789" em quatro grupos de cinco unidos
// por "-" (XXXXX-XXXXX-XXXXX-XXXXX).
std::string new_recovery_key();
// Só letras e dígitos ASCII, minúsculas viradas em maiúsculas: a forma que se guarda e se
// confere, para aceitar a chave digitada sem traços, com espaços ou em minúsculas.
std::string normalize_recovery_key(std::string_view digitada);
