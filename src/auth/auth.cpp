#include "auth.hpp"

#include "sessoes.hpp"
#include "usuarios.hpp"

void registrar_auth(Registro& registro) {
    registrar_usuarios(registro);
    registrar_sessoes(registro);
}
