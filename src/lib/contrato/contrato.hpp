#pragma once
// Contrato da superfície de comandos com a interface. Cada registro que atravessa a ponte
// diz seus membros uma vez, em `membros`, e daí saem a leitura dos argumentos, a escrita da
// resposta e a descrição de onde a interface gera seus tipos: um membro renomeado aqui muda
// os três juntos.
#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "lib/contrato/decodificar.hpp"
#include "lib/contrato/json.hpp"

// Texto de valores conhecidos (um tipo de conta, um status): a descrição os lista; a leitura
// aceita qualquer texto, e o comando recusa o que não conhece com a sua própria mensagem.
using Valores = std::span<const char* const>;

// Membro opcional que some da resposta quando vazio, em vez de sair null.
struct OmitirVazio {};
inline constexpr OmitirVazio omitir_vazio{};

// Um registro do contrato: `nome_registro` e `membros(registro, visitante)`, que chama
// visitante(nome, membro[, Valores | OmitirVazio]) para cada membro, na ordem da resposta.
template <class T>
concept ComMembros = requires(T& t) {
    { T::nome_registro } -> std::convertible_to<const char*>;
    T::membros(t, [](const char*, auto&, auto...) {});
};

template <ComMembros T>
DetalheErro decodificar(const Json& v, T& r) {
    Campos campos(v, T::nome_registro);
    T::membros(r, [&campos](const char* nome, auto& m, auto...) { campos.campo(nome, m); });
    return campos.erro();
}

template <class... Extra>
inline constexpr bool omite_vazio = (std::is_same_v<Extra, OmitirVazio> || ...);


template <class T>
class ListaEscrita;

template <class T>
inline constexpr bool eh_lista = false;
template <class T>
inline constexpr bool eh_lista<std::vector<T>> = true;
template <class T>
inline constexpr bool eh_lista<ListaEscrita<T>> = true;

template <class>
inline constexpr bool sem_descricao = false;

// Descrição dos tipos que atravessam a ponte, em JSON: {"tipo": "inteiro" | "decimal" |
// "texto" | "logico" | "nulo" | "opcional" | "lista" | "registro", ...}. Os registros
// encontrados ficam no catálogo, pelo nome, com seus membros.
class Catalogo {
  public:
    template <class T>
    Json tipo() {
        if constexpr (std::is_same_v<T, bool>)
            return {{"tipo", "logico"}};
        else if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, Int32> ||
                           std::is_same_v<T, Uint32>)
            return {{"tipo", "inteiro"}};
        else if constexpr (std::is_same_v<T, double>)
            return {{"tipo", "decimal"}};
        else if constexpr (std::is_same_v<T, std::string>)
            return {{"tipo", "texto"}};
        else if constexpr (std::is_same_v<T, Nulo>)
            return {{"tipo", "nulo"}};
        else if constexpr (eh_opcional<T>)
            return {{"tipo", "opcional"}, {"de", tipo<typename T::value_type>()}};
        else if constexpr (eh_lista<T>)
            return {{"tipo", "lista"}, {"de", tipo<typename T::value_type>()}};
        else if constexpr (ComMembros<T>) {
            registrar<T>();
            return {{"tipo", "registro"}, {"nome", T::nome_registro}};
        } else
            static_assert(sem_descricao<T>, "tipo sem descrição no contrato da interface");
    }

    // Nome do registro → lista de membros {nome, tipo[, valores][, omitido]}.
    const std::map<std::string, Json>& registros() const { return registros_; }

    // O que um membro diz além do tipo: os valores conhecidos, se some quando vazio.
    static void anotar(Json& membro, Valores valores) {
        Json lista = Json::array();
        for (const char* v : valores) lista.push_back(v);
        membro["valores"] = std::move(lista);
    }
    static void anotar(Json& membro, OmitirVazio) { membro["omitido"] = true; }

  private:
    template <class T>
    void registrar() {
        if (registros_.contains(T::nome_registro)) return;
        // Marca antes de descer nos membros: um registro que se cita não volta aqui.
        registros_[T::nome_registro] = Json::array();
        Json membros = Json::array();
        T exemplo{};
        T::membros(exemplo, [&](const char* nome, auto& m, auto... extra) {
            Json membro = {{"nome", nome}, {"tipo", tipo<std::decay_t<decltype(m)>>()}};
            (anotar(membro, extra), ...);
            membros.push_back(std::move(membro));
        });
        registros_[T::nome_registro] = std::move(membros);
    }

    std::map<std::string, Json> registros_;
};
