/*
 * Registers the budget commands under their public names, each with the names of the arguments
 * that follow the state and the user.
 */
#include "dados/orcamentos/orcamentos.hpp"

#include "dados/orcamentos/orcamento_mes.hpp"
#include "dados/orcamentos/orcamento_salvar.hpp"
#include "dados/orcamentos/orcamentos_listar.hpp"

void registrar_orcamentos(Registro& registro) {
    registro.com_usuario("orcamento_salvar", &orcamento_salvar, {"o"});
    registro.com_usuario("orcamentos_listar", &orcamentos_listar, {});
    registro.com_usuario("orcamento_mes", &orcamento_mes, {"referencia"});
}
