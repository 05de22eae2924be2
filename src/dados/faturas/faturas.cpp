/*
 * Registers the three invoice commands; the names in braces label the parameters after estado and
 * usuario, in each function's order.
 */
#include "dados/faturas/faturas.hpp"

#include "dados/faturas/fatura_itens.hpp"
#include "dados/faturas/fatura_pagar.hpp"
#include "dados/faturas/faturas_listar.hpp"

void registrar_faturas(Registro& registro) {
    registro.com_usuario("faturas_listar", &faturas_listar, {"cartao"});
    registro.com_usuario("fatura_itens", &fatura_itens, {"cartao", "referencia"});
    registro.com_usuario("fatura_pagar", &fatura_pagar, {"p"});
}
