#pragma once
// Superfície de comandos: decodifica os argumentos, faz a verificação de sessão quando o
// comando exige usuário, roda e codifica a resposta. Exceções nunca passam daqui.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "lib/contrato.hpp"
#include "lib/decodificar.hpp"
#include "lib/erro.hpp"
#include "lib/escrever_json.hpp"
#include "lib/estado.hpp"
#include "lib/json.hpp"

struct Resposta {
    enum class Situacao { ok, recusa, desconhecido, corpo_invalido };
    Situacao situacao;
    // ok: o resultado, já em texto JSON; senão, a mensagem da recusa, em texto simples.
    std::string texto;
    // O corpo que a ponte responde: o resultado (movido, sem cópia), ou a mensagem como texto
    // JSON.
    std::string corpo_json() &&;
};

class Registro {
  public:
    // Comando que não exige usuário (ou que faz a verificação de sessão por conta própria).
    template <class R, class... A>
    void livre(std::string nome, Resultado<R> (*fn)(AppState&, A...),
               std::array<const char*, sizeof...(A)> chaves) {
        adicionar_tipado<R>(std::move(nome), chaves, false,
                            static_cast<std::tuple<std::decay_t<A>...>*>(nullptr),
                         [fn](AppState& e, int64_t, auto&... a) { return fn(e, std::move(a)...); });
    }

    // Comando que exige usuário: recebe o id vindo de require_user, que roda depois da
    // decodificação e antes de qualquer acesso ao banco.
    template <class R, class... A>
    void com_usuario(std::string nome, Resultado<R> (*fn)(AppState&, int64_t, A...),
                     std::array<const char*, sizeof...(A)> chaves) {
        adicionar_tipado<R>(
            std::move(nome), chaves, true, static_cast<std::tuple<std::decay_t<A>...>*>(nullptr),
            [fn](AppState& e, int64_t u, auto&... a) { return fn(e, u, std::move(a)...); });
    }

    Resposta executar(AppState& estado, std::string_view nome, const Json& args) const;
    // Corpo em texto: o que não for um objeto JSON é recusado sem rodar nada.
    Resposta executar(AppState& estado, std::string_view nome, std::string_view args_json) const;
    std::vector<std::string> nomes() const;
    // Descrição de toda a superfície, de onde a interface gera seus tipos:
    // {"comandos": [{nome, usuario, args: [{chave, tipo}], resultado}], "registros": {...}}.
    Json contrato() const;

  private:
    using Manipulador = std::function<Resposta(AppState&, const std::string&, const Json&)>;
    void adicionar(std::string nome, Manipulador m);

    template <class R, class... A, class Chamar>
    void adicionar_tipado(std::string nome, std::array<const char*, sizeof...(A)> chaves,
                          bool exige_usuario, std::tuple<A...>*, Chamar chamar) {
        Json args = Json::array();
        [[maybe_unused]] std::size_t i = 0;
        ((args.push_back({{"chave", chaves[i++]}, {"tipo", catalogo_.tipo<A>()}})), ...);
        descricoes_.push_back({{"nome", nome},
                               {"usuario", exige_usuario},
                               {"args", std::move(args)},
                               {"resultado", catalogo_.tipo<R>()}});
        adicionar(std::move(nome),
                  [=](AppState& estado, const std::string& cmd, const Json& args) -> Resposta {
                      std::tuple<A...> valores;
                      if (auto e = decodificar_args(valores, args, chaves, cmd,
                                                    std::index_sequence_for<A...>{}))
                          return {Resposta::Situacao::recusa, *e};
                      int64_t usuario = 0;
                      if (exige_usuario) {
                          auto u = require_user(estado);
                          if (!u) return {Resposta::Situacao::recusa, u.error().texto};
                          usuario = *u;
                      }
                      return concluir(std::apply(
                          [&](auto&... a) { return chamar(estado, usuario, a...); }, valores));
                  });
    }

    template <class R>
    static Resposta concluir(Resultado<R>&& r) {
        if (!r) return {Resposta::Situacao::recusa, std::move(r.error().texto)};
        return {Resposta::Situacao::ok, texto_json_de(std::move(*r))};
    }

    template <class Tupla, std::size_t... I>
    static std::optional<std::string> decodificar_args(
        Tupla& valores, const Json& args, const std::array<const char*, sizeof...(I)>& chaves,
        const std::string& cmd, std::index_sequence<I...>) {
        std::optional<std::string> erro;
        (void)((erro = decodificar_arg(std::get<I>(valores), args, chaves[I], cmd), !erro) && ...);
        return erro;
    }

    template <class T>
    static std::optional<std::string> decodificar_arg(T& destino, const Json& args,
                                                      const char* chave, const std::string& cmd) {
        auto it = args.find(chave);
        DetalheErro e;
        if (it == args.end()) {
            if constexpr (!eh_opcional<T>) e = std::string("missing required key ") + chave;
        } else {
            e = decodificar(*it, destino);
        }
        if (!e) return std::nullopt;
        return std::string("invalid args `") + chave + "` for command `" + cmd + "`: " + *e;
    }

    std::map<std::string, Manipulador, std::less<>> comandos_;
    Catalogo catalogo_;
    std::vector<Json> descricoes_;
};
