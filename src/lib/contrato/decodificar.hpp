#pragma once
// Leitura tipada dos argumentos JSON. Cada função devolve o detalhe do erro, ou nada
// quando o valor foi lido. Inteiros fracionários ou fora da faixa são tipo errado.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lib/contrato/json.hpp"

using DetalheErro = std::optional<std::string>;

// Inteiro de 32 bits com sinal (ex.: o ano de um relatório).
struct Int32 {
    int32_t valor = 0;
};
// Inteiro de 32 bits sem sinal (ex.: número de parcelas).
struct Uint32 {
    uint32_t valor = 0;
};

std::string descrever_tipo(const Json& v);
DetalheErro decodificar(const Json& v, std::string& destino);
DetalheErro decodificar(const Json& v, bool& destino);
DetalheErro decodificar(const Json& v, int64_t& destino);
DetalheErro decodificar(const Json& v, Int32& destino);
DetalheErro decodificar(const Json& v, Uint32& destino);

// Declaradas antes das definições: uma lista de opcionais e um opcional de lista se acham.
template <class T>
DetalheErro decodificar(const Json& v, std::optional<T>& destino);
template <class T>
DetalheErro decodificar(const Json& v, std::vector<T>& destino);

template <class T>
DetalheErro decodificar(const Json& v, std::vector<T>& destino) {
    if (!v.is_array()) return "invalid type: " + descrever_tipo(v) + ", expected a sequence";
    destino.assign(v.size(), T{});
    for (std::size_t i = 0; i < v.size(); ++i)
        if (auto e = decodificar(v[i], destino[i])) return *e + " (item " + std::to_string(i) + ")";
    return std::nullopt;
}

template <class T>
DetalheErro decodificar(const Json& v, std::optional<T>& destino) {
    if (v.is_null()) {
        destino.reset();
        return std::nullopt;
    }
    T valor{};
    if (auto e = decodificar(v, valor)) return e;
    destino = std::move(valor);
    return std::nullopt;
}

template <class T>
inline constexpr bool eh_opcional = false;
template <class T>
inline constexpr bool eh_opcional<std::optional<T>> = true;

// Leitor dos membros de um registro: membro ausente só é aceito quando opcional.
class Campos {
  public:
    Campos(const Json& v, const char* registro) : v_(v) {
        if (!v.is_object())
            erro_ = "invalid type: " + descrever_tipo(v) + ", expected struct " + registro;
    }
    template <class T>
    Campos& campo(const char* nome, T& destino) {
        if (erro_) return *this;
        auto it = v_.find(nome);
        if (it == v_.end()) {
            if constexpr (!eh_opcional<T>) erro_ = std::string("missing field `") + nome + "`";
            return *this;
        }
        if (auto e = decodificar(*it, destino)) erro_ = *e + " (field `" + nome + "`)";
        return *this;
    }
    DetalheErro erro() const { return erro_; }

  private:
    const Json& v_;
    DetalheErro erro_;
};
