/*
 * Adds the commands for future commitments and purchase simulation to the registry it receives,
 * under fixed names.
 */
#include "dados/compromissos/compromissos.hpp"

#include "dados/compromissos/compromissos_futuros.hpp"
#include "dados/compromissos/simular_compra.hpp"

void registrar_compromissos(Registro& registro) {
    registro.com_usuario("compromissos_futuros", &compromissos_futuros, {});
    registro.com_usuario("simular_compra", &simular_compra, {"s"});
}
