#include "superficie.hpp"

#include "auth.hpp"
#include "faturas.hpp"
#include "lancamentos.hpp"
#include "recorrencias.hpp"
#include "relatorios.hpp"

void registrar_comandos(Registro& registro) {
    registrar_auth(registro);
    registrar_lancamentos(registro);
    registrar_faturas(registro);
    registrar_recorrencias(registro);
    registrar_relatorios(registro);
}
