#pragma once
// Todas as respostas usam ordered_json: os membros saem na ordem em que são escritos.
#include <nlohmann/json.hpp>
#include <optional>

using Json = nlohmann::ordered_json;

// Resultado dos comandos que respondem null.
struct Nulo {};
inline void to_json(Json& j, Nulo) {
    j = nullptr;
}

namespace nlohmann {
template <class T>
struct adl_serializer<std::optional<T>> {
    static void to_json(ordered_json& j, const std::optional<T>& v) {
        if (v)
            j = *v;
        else
            j = nullptr;
    }
};
}  // namespace nlohmann
