#include "superficie.hpp"

#include "auth.hpp"
#include "categorias.hpp"
#include "contas.hpp"

void registrar_comandos(Registro& registro) {
    registrar_auth(registro);
    registrar_contas(registro);
    registrar_categorias(registro);
}
