/*
 * Turns a finished Resposta into what travels back: over HTTP the status carries the outcome and
 * the body stays bare, while the window text must state the outcome itself.
 */
#include "despacho/envelope.hpp"

#include "lib/contrato/escrever_json.hpp"

int status_http(Resposta::Situacao situacao) {
    switch (situacao) {
        case Resposta::Situacao::ok:
            return 200;
        case Resposta::Situacao::recusa:
            return 422;
        case Resposta::Situacao::desconhecido:
            return 404;
        case Resposta::Situacao::corpo_invalido:
            return 400;
        case Resposta::Situacao::encerrando:
            return 503;
    }
    // A value that matches no case above still gets a server error.
    return 500;
}

std::string corpo_http(Resposta&& r) {
    // A success text is already JSON; any other is plain and must be encoded.
    if (r.situacao == Resposta::Situacao::ok) return std::move(r.texto);
    return texto_json_de(r.texto);
}

std::string corpo_janela(Resposta&& r) {
    if (r.situacao != Resposta::Situacao::ok) {
        std::string s = R"({"ok":false,"erro":)";
        escrever_texto_json(s, r.texto);
        return s += '}';
    }
    return R"({"ok":true,"valor":)" + std::move(r.texto) + "}";
}
