/*
 * Runs one command by name and turns its outcome, exceptions included, into a Resposta.
 */
#include "despacho/comando.hpp"

#include <exception>

namespace {

Resposta rodar(AppState& estado, const Registro& registro, std::string_view nome,
               const Json& args) {
    auto pronto = registro.preparar(nome, args);
    // On failure the error is already a complete Resposta, so it goes out as it is, before the
    // session is looked at.
    if (!pronto) return std::move(pronto.error());
    int64_t usuario = 0;
    // Commands that do not require a user run with usuario as 0.
    if (pronto->exige_usuario) {
        auto u = require_user(estado);
        if (!u) return {Resposta::Situacao::recusa, std::move(u.error().texto)};
        usuario = *u;
    }
    return pronto->rodar(estado, usuario);
}

}  // namespace

Resposta executar_comando(AppState& estado, const Registro& registro, std::string_view nome,
                          const Json& args) {
    try {
        return rodar(estado, registro, nome, args);
    } catch (const std::exception& e) {
        // As travas seguradas durante a falha ficam envenenadas (ver trava.hpp).
        return {Resposta::Situacao::recusa, std::string(e.what())};
    } catch (...) {
        return {Resposta::Situacao::recusa, "falha inesperada"};
    }
}
