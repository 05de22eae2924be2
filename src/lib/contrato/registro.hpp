#pragma once
// Superfície de comandos: o nome de cada comando, como ler os seus argumentos e escrever a sua
// resposta, e se ele exige usuário. Quem roda os comandos (a verificação de sessão, a ordem,
// as exceções) é o despacho, em src/despacho.
#include <array>
#include <concepts>
#include <expected>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "lib/contrato/contrato.hpp"
#include "lib/contrato/decodificar.hpp"
#include "lib/erro.hpp"
#include "lib/contrato/escrever_json.hpp"
#include "lib/estado.hpp"
#include "lib/contrato/json.hpp"
#include "lib/contrato/ler_json.hpp"

struct Resposta {
    enum class Situacao { ok, recusa, desconhecido, corpo_invalido, encerrando };
    Situacao situacao;
    // ok: o resultado, já em texto JSON; senão, a mensagem da recusa, em texto simples.
    std::string texto;
};

// As recusas de quem não chega a rodar: nome que ninguém atende, argumentos que não são objeto.
Resposta comando_desconhecido(std::string_view nome);
Resposta argumentos_nao_objeto();

// Um registro de argumento pode conferir o que lê antes da verificação de sessão, com a
// mensagem do próprio comando: `static Resultado<void> conferir(const T&)`.
template <class T>
concept ComConferencia = requires(const T& t) {
    { T::conferir(t) } -> std::same_as<Resultado<void>>;
};

// Um comando com os argumentos já lidos: falta só rodar, com o usuário quando exige.
struct ComandoPronto {
    bool exige_usuario = false;
    std::function<Resposta(AppState&, int64_t usuario)> rodar;
};

class Registro {
  public:
    // Comando que não exige usuário.
    template <class R, class... A>
    void livre(std::string nome, Resultado<R> (*fn)(AppState&, A...),
               std::array<const char*, sizeof...(A)> chaves) {
        adicionar_tipado<R>(std::move(nome), chaves, false,
                            static_cast<std::tuple<std::decay_t<A>...>*>(nullptr),
                         [fn](AppState& e, int64_t, auto&... a) { return fn(e, std::move(a)...); });
    }

    // Comando que exige usuário: recebe o id vindo da verificação de sessão, que roda depois
    // da leitura dos argumentos e antes de qualquer acesso ao banco.
    template <class R, class... A>
    void com_usuario(std::string nome, Resultado<R> (*fn)(AppState&, int64_t, A...),
                     std::array<const char*, sizeof...(A)> chaves) {
        adicionar_tipado<R>(
            std::move(nome), chaves, true, static_cast<std::tuple<std::decay_t<A>...>*>(nullptr),
            [fn](AppState& e, int64_t u, auto&... a) { return fn(e, u, std::move(a)...); });
    }

    // Acha o comando e lê os argumentos; a recusa (comando desconhecido, argumentos que não são
    // um objeto ou não se leem) já vem como a resposta.
    std::expected<ComandoPronto, Resposta> preparar(std::string_view nome, const Json& args) const;
    std::vector<std::string> nomes() const;

    // Descreve um serviço de plataforma (quem o atende é o hospedeiro da página): os membros
    // de `Pedido` são as chaves dos argumentos, como nos comandos.
    template <class R, ComMembros Pedido>
    void servico(std::string nome) {
        Json args = Json::array();
        Pedido exemplo{};
        Pedido::membros(exemplo, [&](const char* chave, auto& m, auto... extra) {
            Json arg = {{"chave", chave}, {"tipo", catalogo_.tipo<std::decay_t<decltype(m)>>()}};
            (Catalogo::anotar(arg, extra), ...);
            args.push_back(std::move(arg));
        });
        servicos_.push_back(
            {{"nome", std::move(nome)}, {"args", std::move(args)}, {"resultado", catalogo_.tipo<R>()}});
    }

    // Descrição de toda a superfície, de onde a interface gera seus tipos:
    // {"comandos": [{nome, usuario, args: [{chave, tipo}], resultado}],
    //  "servicos": [{nome, args, resultado}], "registros": {...}}.
    Json contrato() const;

  private:
    // Lê os argumentos de um comando (com o nome dele, para as recusas) e o deixa pronto.
    using Preparar =
        std::function<std::expected<ComandoPronto, Resposta>(const std::string&, const Json&)>;
    void adicionar(std::string nome, Preparar preparar);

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
        auto preparar = [=](const std::string& cmd,
                            const Json& args) -> std::expected<ComandoPronto, Resposta> {
            auto valores = std::make_shared<std::tuple<A...>>();
            if (auto e = decodificar_args(*valores, args, chaves, cmd,
                                          std::index_sequence_for<A...>{}))
                return std::unexpected(Resposta{Resposta::Situacao::recusa, *e});
            if (auto e = conferir_args(*valores)) return std::unexpected(std::move(*e));
            return ComandoPronto{exige_usuario, [=](AppState& estado, int64_t usuario) {
                                     return concluir(std::apply(
                                         [&](auto&... a) { return chamar(estado, usuario, a...); },
                                         *valores));
                                 }};
        };
        adicionar(std::move(nome), std::move(preparar));
    }

    template <class Tupla>
    static std::optional<Resposta> conferir_args(const Tupla& valores) {
        std::optional<Resposta> recusa;
        std::apply(
            [&](const auto&... a) {
                (void)((recusa = conferir_arg(a), !recusa) && ...);
            },
            valores);
        return recusa;
    }

    template <class T>
    static std::optional<Resposta> conferir_arg(const T& valor) {
        if constexpr (ComConferencia<T>) {
            if (auto r = T::conferir(valor); !r)
                return Resposta{Resposta::Situacao::recusa, std::move(r.error().texto)};
        }
        return std::nullopt;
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

    std::map<std::string, Preparar, std::less<>> comandos_;
    Catalogo catalogo_;
    std::vector<Json> descricoes_;
    std::vector<Json> servicos_;
};
