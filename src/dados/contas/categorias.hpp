#pragma once
// Categorias de entrada e de saída de cada usuário.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lib/contrato/registro.hpp"

inline constexpr const char* tipos_categoria[] = {"entrada", "saida"};

// O mesmo registro na ida e na volta, com o id opcional só na ida.
template <class Id>
struct CategoriaCom {
    Id id{};
    std::string nome;
    std::string tipo;
    std::string cor;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("id", s.id);
        v("nome", s.nome);
        v("tipo", s.tipo, Valores(tipos_categoria));
        v("cor", s.cor);
    }
};
struct CategoriaIn : CategoriaCom<std::optional<int64_t>> {
    static constexpr const char* nome_registro = "CategoriaIn";
    // Limite mensal em centavos (0 tira), gravado junto com a categoria; ausente, fica como está.
    std::optional<int64_t> limite;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        CategoriaCom::membros(s, v);
        v("limite", s.limite);
    }
};
struct Categoria : CategoriaCom<int64_t> {
    static constexpr const char* nome_registro = "Categoria";
};

Resultado<std::vector<Categoria>> categorias_listar(AppState& estado, int64_t usuario);
Resultado<int64_t> categoria_salvar(AppState& estado, int64_t usuario, CategoriaIn c);
Resultado<Nulo> categoria_excluir(AppState& estado, int64_t usuario, int64_t id);

void registrar_categorias(Registro& registro);
