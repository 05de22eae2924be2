#pragma once
// Uma falha de comando é sempre um único texto, mostrado ao usuário como está.
#include <expected>
#include <string>

struct Erro {
    std::string texto;
};

template <class T>
using Resultado = std::expected<T, Erro>;

inline std::unexpected<Erro> falha(std::string texto) {
    return std::unexpected(Erro{std::move(texto)});
}

// "<descrição do sistema> (os error <código>)"
std::string texto_erro_sistema(int codigo);
