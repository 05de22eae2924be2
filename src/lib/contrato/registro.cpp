/*
 * Maps each command name to a closure that decodes its arguments, so a lookup gives either a
 * command ready to run or a refusal already shaped as a response. Nothing is executed here. The
 * same registrations also supply the description of the whole surface.
 */
#include "lib/contrato/registro.hpp"

#include <stdexcept>

void Registro::adicionar(std::string nome, Preparar preparar) {
    // On a duplicate name emplace keeps the first entry; nome is copied in, not moved, so the
    // message can still use it.
    if (!comandos_.emplace(nome, std::move(preparar)).second)
        throw std::logic_error("comando registrado duas vezes: " + nome);
}

Resposta comando_desconhecido(std::string_view nome) {
    return {Resposta::Situacao::desconhecido, "command " + std::string(nome) + " not found"};
}

Resposta argumentos_nao_objeto() {
    return {Resposta::Situacao::corpo_invalido, "os argumentos precisam ser um objeto JSON"};
}

std::expected<ComandoPronto, Resposta> Registro::preparar(std::string_view nome,
                                                          const Json& args) const {
    auto it = comandos_.find(nome);
    if (it == comandos_.end()) return std::unexpected(comando_desconhecido(nome));
    if (!args.is_object()) return std::unexpected(argumentos_nao_objeto());
    // Hands over the map's own key because the closure takes a std::string, while nome is only a
    // view.
    return it->second(it->first, args);
}

std::vector<std::string> Registro::nomes() const {
    std::vector<std::string> r;
    for (const auto& [nome, _] : comandos_) r.push_back(nome);
    return r;
}

Json Registro::contrato() const {
    Json registros = Json::object();
    // Starting from an explicit object makes an empty catalogue come out as {} and not null.
    for (const auto& [nome, membros] : catalogo_.registros()) registros[nome] = membros;
    return {{"comandos", descricoes_},
            {"servicos", servicos_},
            {"registros", std::move(registros)}};
}
