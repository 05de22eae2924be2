/*
 * Registers the card invoice listing as a command taking cartao.
 */
#include "faturas.hpp"

void registrar_faturas(Registro& registro) {
    registro.com_usuario("faturas_listar", &faturas_listar, {"cartao"});
}
