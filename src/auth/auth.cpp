#include "auth.hpp"

#include "usuarios.hpp"

void registrar_auth(Registro& registro) {
    registrar_usuarios(registro);
}
