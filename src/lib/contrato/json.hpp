#pragma once
// JSON dos argumentos, das mensagens e dos serviços da janela; ordered_json: os membros saem
// na ordem em que são escritos.
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

// Texto JSON de uma resposta. Um texto gravado com UTF-8 inválido (um backup antigo, uma
// edição fora do programa) sai com o caractere de substituição em vez de derrubar a resposta.
inline std::string texto_json(const Json& v) {
    return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Resultado dos comandos que respondem null.
struct Nulo {};
