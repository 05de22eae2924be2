#pragma once
// Todas as respostas usam ordered_json: os membros saem na ordem em que são escritos.
#include <nlohmann/json.hpp>
#include <optional>

using Json = nlohmann::ordered_json;

// Texto JSON de uma resposta. Um texto gravado com UTF-8 inválido (um backup antigo, uma
// edição fora do programa) sai com o caractere de substituição em vez de derrubar a resposta.
inline std::string texto_json(const Json& v) {
    return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Objeto montado membro a membro, na ordem em que são dados. Não procura chave repetida a
// cada membro, como a inserção do ordered_json faz: as listas de linhas têm milhares de
// objetos, e quem monta já sabe que as chaves são distintas.
class ObjetoJson {
  public:
    explicit ObjetoJson(std::size_t membros) : j_(Json::object()) {
        j_.get_ref<Json::object_t&>().reserve(membros);
    }
    ObjetoJson& com(const char* chave, Json valor) {
        j_.get_ref<Json::object_t&>().emplace_back(chave, std::move(valor));
        return *this;
    }
    Json pronto() { return std::move(j_); }

  private:
    Json j_;
};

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
