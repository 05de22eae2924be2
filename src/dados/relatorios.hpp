#pragma once
// Relatórios somados pelo banco sobre os lançamentos do usuário; transferências não são
// receita nem despesa (a compra no cartão já contou quando foi feita).
#include <cstdint>
#include <string>

#include "registro.hpp"

// Entradas e saídas com data de `inicio` a `fim`, as duas pontas incluídas.
Resultado<Json> rel_totais(AppState& estado, int64_t usuario, std::string inicio, std::string fim);
// Total por categoria do tipo pedido, do maior para o menor.
Resultado<Json> rel_categorias(AppState& estado, int64_t usuario, std::string inicio,
                               std::string fim, std::string tipo);
// Os doze meses do ano, sempre todos.
Resultado<Json> rel_fluxo_anual(AppState& estado, int64_t usuario, Int32 ano);

void registrar_relatorios(Registro& registro);
