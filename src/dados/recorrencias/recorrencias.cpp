#include "dados/recorrencias/recorrencias.hpp"

void registrar_recorrencias(Registro& registro) {
    registro.com_usuario("recorrencias_listar", &recorrencias_listar, {"referencia"});
    registro.com_usuario("recorrencia_salvar", &recorrencia_salvar, {"r"});
    registro.com_usuario("recorrencia_excluir", &recorrencia_excluir, {"id"});
}
