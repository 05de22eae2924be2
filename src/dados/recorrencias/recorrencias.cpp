/*
 * Ties the recurring-bill commands to their external names; the braces name the parameters that
 * follow the state and the user, in order.
 */
#include "dados/recorrencias/recorrencias.hpp"

#include "dados/recorrencias/recorrencia_excluir.hpp"
#include "dados/recorrencias/recorrencia_salvar.hpp"
#include "dados/recorrencias/recorrencias_listar.hpp"

void registrar_recorrencias(Registro& registro) {
    registro.com_usuario("recorrencias_listar", &recorrencias_listar, {"referencia"});
    registro.com_usuario("recorrencia_salvar", &recorrencia_salvar, {"r"});
    registro.com_usuario("recorrencia_excluir", &recorrencia_excluir, {"id"});
}
