#pragma once
// Categorias de entrada e de saída de cada usuário.
#include <cstdint>
#include <optional>
#include <string>

#include "lib/registro.hpp"

struct CategoriaIn {
    std::optional<int64_t> id;
    std::string nome;
    std::string tipo;
    std::string cor;
};

DetalheErro decodificar(const Json& v, CategoriaIn& c);

Resultado<Json> categorias_listar(AppState& estado, int64_t usuario);
Resultado<int64_t> categoria_salvar(AppState& estado, int64_t usuario, CategoriaIn c);
Resultado<Nulo> categoria_excluir(AppState& estado, int64_t usuario, int64_t id);

void registrar_categorias(Registro& registro);
