#include "lib/registro.hpp"

#include <stdexcept>

void Registro::adicionar(std::string nome, Manipulador m) {
    if (!comandos_.emplace(nome, std::move(m)).second)
        throw std::logic_error("comando registrado duas vezes: " + nome);
}

Resposta Registro::executar(AppState& estado, std::string_view nome, const Json& args) const {
    auto it = comandos_.find(nome);
    if (it == comandos_.end())
        return {Resposta::Situacao::desconhecido, "command " + std::string(nome) + " not found"};
    if (!args.is_object())
        return {Resposta::Situacao::corpo_invalido, "os argumentos precisam ser um objeto JSON"};
    try {
        return it->second(estado, it->first, args);
    } catch (const std::exception& e) {
        // As travas seguradas durante a falha ficam envenenadas (ver trava.hpp).
        return {Resposta::Situacao::recusa, std::string(e.what())};
    } catch (...) {
        return {Resposta::Situacao::recusa, "falha inesperada"};
    }
}

Resposta Registro::executar(AppState& estado, std::string_view nome,
                            std::string_view args_json) const {
    if (!comandos_.contains(nome))
        return {Resposta::Situacao::desconhecido, "command " + std::string(nome) + " not found"};
    // O leitor do nlohmann toma um byte NUL pelo fim do texto ("{}\0lixo" passaria por {});
    // nenhum JSON válido tem NUL cru, nem dentro de um texto.
    bool tem_nul = args_json.find('\0') != std::string_view::npos;
    Json args = tem_nul ? Json() : Json::parse(args_json, nullptr, false);
    if (tem_nul || args.is_discarded() || !args.is_object())
        return {Resposta::Situacao::corpo_invalido, "os argumentos precisam ser um objeto JSON"};
    return executar(estado, nome, args);
}

std::string Resposta::corpo_json() && {
    if (situacao == Situacao::ok) return std::move(texto);
    return texto_json(Json(texto));
}

std::vector<std::string> Registro::nomes() const {
    std::vector<std::string> r;
    for (const auto& [nome, _] : comandos_) r.push_back(nome);
    return r;
}

Json Registro::contrato() const {
    Json registros = Json::object();
    for (const auto& [nome, membros] : catalogo_.registros()) registros[nome] = membros;
    return {{"comandos", descricoes_}, {"registros", std::move(registros)}};
}
