/*
 * Ties the report commands to their external names; the braces name the parameters after the state
 * and the user, in order.
 */
#include "dados/relatorios/relatorios.hpp"

#include "dados/relatorios/rel_categorias.hpp"
#include "dados/relatorios/rel_fluxo_anual.hpp"
#include "dados/relatorios/rel_totais.hpp"

void registrar_relatorios(Registro& registro) {
    registro.com_usuario("rel_totais", &rel_totais, {"inicio", "fim"});
    registro.com_usuario("rel_categorias", &rel_categorias, {"inicio", "fim", "tipo"});
    registro.com_usuario("rel_fluxo_anual", &rel_fluxo_anual, {"ano"});
}
