/*
 * Refuses passwords with fewer than four characters, as counted by contar_caracteres.
 */
#include "auth/senha.hpp"

#include "lib/texto.hpp"

Resultado<void> validate_password(std::string_view senha) {
    if (contar_caracteres(senha) < 4) return falha(mensagem_senha_curta);
    return {};
}
