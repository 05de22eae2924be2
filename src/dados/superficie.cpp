#include "superficie.hpp"

#include "auth.hpp"

void registrar_comandos(Registro& registro) {
    registrar_auth(registro);
}
