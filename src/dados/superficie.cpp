#include "superficie.hpp"

#include "auth.hpp"
#include "lancamentos.hpp"

void registrar_comandos(Registro& registro) {
    registrar_auth(registro);
    registrar_lancamentos(registro);
}
