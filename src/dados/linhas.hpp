#pragma once
// Junta as linhas de uma consulta num array JSON, uma linha convertida por vez.
#include "banco.hpp"
#include "json.hpp"

template <class Converter>
Resultado<Json> juntar_linhas(Comando& c, Converter&& converter) {
    Json lista = Json::array();
    while (true) {
        auto linha = c.passo();
        if (!linha) return std::unexpected(linha.error());
        if (!*linha) return lista;
        lista.push_back(converter(c));
    }
}
