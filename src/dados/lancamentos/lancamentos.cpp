/*
 * Binds the command names for entries to the functions that carry them out.
 */
#include "dados/lancamentos/lancamentos.hpp"

#include "dados/lancamentos/lancamento_atualizar.hpp"
#include "dados/lancamentos/lancamento_criar.hpp"
#include "dados/lancamentos/lancamento_excluir.hpp"
#include "dados/lancamentos/lancamentos_buscar.hpp"
#include "dados/lancamentos/lancamentos_listar.hpp"

void registrar_lancamentos(Registro& registro) {
    // The names in braces label the parameters that follow estado and usuario, in order: for
    // lancamento_excluir, id and then todas.
    registro.com_usuario("lancamento_criar", &lancamento_criar, {"l"});
    registro.com_usuario("lancamentos_listar", &lancamentos_listar, {"f"});
    registro.com_usuario("lancamentos_buscar", &lancamentos_buscar, {"b", "limite", "apos"});
    registro.com_usuario("lancamento_atualizar", &lancamento_atualizar, {"id", "l"});
    registro.com_usuario("lancamento_excluir", &lancamento_excluir, {"id", "todas"});
}
