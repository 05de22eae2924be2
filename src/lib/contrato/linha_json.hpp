#pragma once
// Uma linha de consulta escrita em texto JSON como um registro do contrato, direto das colunas,
// sem montar o registro: é o que as listas de linhas fazem a cada linha.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lib/sqlite/banco.hpp"
#include "lib/contrato/escrever_json.hpp"

inline void escrever_coluna(std::string& s, const Comando& c, int i, const int64_t&) {
    escrever_json(s, c.inteiro(i));
}
inline void escrever_coluna(std::string& s, const Comando& c, int i, const bool&) {
    s += c.inteiro(i) != 0 ? "true" : "false";
}
inline void escrever_coluna(std::string& s, const Comando& c, int i, const std::string&) {
    escrever_texto_json(s, c.vista(i));
}
template <class T>
void escrever_coluna(std::string& s, const Comando& c, int i, const std::optional<T>&) {
    if (c.nulo(i))
        s += "null";
    else
        escrever_coluna(s, c, i, T{});
}

// As colunas de `c` vêm na ordem dos membros de T, uma por membro.
template <ComMembros T>
void escrever_linha_json(std::string& s, const Comando& c) {
    static const T molde{};
    // O que vem antes de cada valor, montado uma vez: {"id": ,"tipo": ...
    static const std::vector<std::string> antes = [] {
        std::vector<std::string> v;
        T::membros(molde, [&v](const char* nome, const auto&, auto... extra) {
            static_assert(!omite_vazio<decltype(extra)...>, "coluna nula sai como null");
            v.push_back((v.empty() ? "{\"" : ",\"") + std::string(nome) + "\":");
        });
        return v;
    }();
    int coluna = 0;
    T::membros(molde, [&](const char*, const auto& m, auto...) {
        s += antes[coluna];
        escrever_coluna(s, c, coluna, m);
        ++coluna;
    });
    s += '}';
}
