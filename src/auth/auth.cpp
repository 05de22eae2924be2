/*
 * Registers the user commands, then the session commands, in one Registro.
 */
#include "auth/auth.hpp"

#include "auth/sessoes.hpp"
#include "auth/usuarios.hpp"

void registrar_auth(Registro& registro) {
    registrar_usuarios(registro);
    registrar_sessoes(registro);
}
