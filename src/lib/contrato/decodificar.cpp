/*
 * Reads JSON values into C++ types strictly, with no conversion between kinds. Each overload
 * returns nothing on success or an error text, and leaves the destination untouched when it fails.
 * The integer overloads share ler_inteiro, which separates a wrong type from a value out of range.
 */
#include "lib/contrato/decodificar.hpp"

#include <limits>

std::string descrever_tipo(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return std::string("boolean `") + (v.get<bool>() ? "true" : "false") + "`";
        case Json::value_t::number_integer:
            return "integer `" + v.dump() + "`";
        case Json::value_t::number_unsigned:
            return "integer `" + v.dump() + "`";
        case Json::value_t::number_float:
            return "floating point `" + v.dump() + "`";
        case Json::value_t::string:
            // dump() keeps the quotes and escapes, so the text appears as it would in JSON.
            return "string " + v.dump();
        case Json::value_t::array:
            // Lists and objects are only named, which keeps their contents out of the message.
            return "sequence";
        case Json::value_t::object:
            return "map";
        default:
            return "value";
    }
}

static std::string tipo_errado(const Json& v, const char* esperado) {
    return "invalid type: " + descrever_tipo(v) + ", expected " + esperado;
}

DetalheErro decodificar(const Json& v, std::string& destino) {
    if (!v.is_string()) return tipo_errado(v, "a string");
    destino = v.get<std::string>();
    return std::nullopt;
}

DetalheErro decodificar(const Json& v, bool& destino) {
    if (!v.is_boolean()) return tipo_errado(v, "a boolean");
    destino = v.get<bool>();
    return std::nullopt;
}

// Lê um inteiro JSON dentro de [min, max]; números de ponto flutuante não servem.
template <class T>
static DetalheErro ler_inteiro(const Json& v, T& destino, const char* esperado) {
    // Must come before the signed test, because is_number_integer is also true for unsigned
    // values. Parsed non-negative numbers arrive here: 3000000000 for an Int32 exceeds 2147483647
    // and gives "invalid value: integer `3000000000`, expected i32".
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<T>::max()))
            return "invalid value: " + descrever_tipo(v) + ", expected " + esperado;
        destino = static_cast<T>(u);
        return std::nullopt;
    }
    if (v.is_number_integer()) {
        auto i = v.get<int64_t>();
        // Parsed negative numbers reach this branch: -1 fits an Int32 but is refused for a Uint32.
        if constexpr (std::numeric_limits<T>::is_signed) {
            if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max())
                return "invalid value: " + descrever_tipo(v) + ", expected " + esperado;
        } else {
            if (i < 0 || static_cast<uint64_t>(i) > std::numeric_limits<T>::max())
                return "invalid value: " + descrever_tipo(v) + ", expected " + esperado;
        }
        destino = static_cast<T>(i);
        return std::nullopt;
    }
    // Floating point ends here even when whole, so 5.0 is a type error.
    return tipo_errado(v, esperado);
}

DetalheErro decodificar(const Json& v, int64_t& destino) {
    return ler_inteiro(v, destino, "i64");
}
DetalheErro decodificar(const Json& v, Int32& destino) {
    // The range comes from the type of the inner valor, so that field's width sets the limits.
    return ler_inteiro(v, destino.valor, "i32");
}
DetalheErro decodificar(const Json& v, Uint32& destino) {
    return ler_inteiro(v, destino.valor, "u32");
}
