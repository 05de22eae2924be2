/*
 * Decodes the JSON arguments of the platform services into request structs. Each `decodificar`
 * returns nothing on success or the text of the error. Filters nest: `Filtros` reads a list of
 * `FiltroArquivo`, whose extensions are in turn a `Textos` list. Two requests also check the
 * values themselves, once their fields have been read.
 */
#include <algorithm>

#include "janela/servicos.hpp"

namespace {

// Reads items in order and stops at the first bad one, leaving `destino` partly filled. The index
// counts from zero: if the second item fails, the error ends in " (item 1)". An empty list is
// accepted.
template <class T>
DetalheErro ler_lista(const Json& v, std::vector<T>& destino) {
    if (!v.is_array()) return "invalid type: " + descrever_tipo(v) + ", expected a sequence";
    destino.assign(v.size(), T{});
    for (std::size_t i = 0; i < v.size(); ++i)
        if (auto e = decodificar(v[i], destino[i])) return *e + " (item " + std::to_string(i) + ")";
    return std::nullopt;
}

}  // namespace

DetalheErro decodificar(const Json& v, FiltroArquivo& d) {
    return Campos(v, "FiltroArquivo").campo("nome", d.nome).campo("extensoes", d.extensoes).erro();
}

DetalheErro decodificar(const Json& v, Filtros& d) {
    return ler_lista(v, d.itens);
}
DetalheErro decodificar(const Json& v, Textos& d) {
    return ler_lista(v, d.itens);
}

DetalheErro decodificar(const Json& v, PedidoAbrir& d) {
    return Campos(v, "PedidoAbrir")
        .campo("titulo", d.titulo)
        .campo("filtros", d.filtros)
        .campo("pasta", d.pasta)
        .erro();
}

DetalheErro decodificar(const Json& v, PedidoSalvar& d) {
    return Campos(v, "PedidoSalvar")
        .campo("titulo", d.titulo)
        .campo("nome_sugerido", d.nome_sugerido)
        .campo("filtros", d.filtros)
        .erro();
}

DetalheErro decodificar(const Json& v, PedidoMensagem& d) {
    Campos c(v, "PedidoMensagem");
    c.campo("titulo", d.titulo)
        .campo("texto", d.texto)
        .campo("tipo", d.tipo)
        .campo("botoes", d.botoes);
    // Field errors come first: the check below needs a `tipo` that was really read.
    if (auto e = c.erro()) return e;
    constexpr std::string_view tipos[] = {"info", "aviso", "erro"};
    // The match is exact, so "Info" is refused.
    if (std::ranges::find(tipos, d.tipo) == std::end(tipos))
        return "unknown variant `" + d.tipo +
               "`, expected one of `info`, `aviso`, `erro` (field `tipo`)";
    return std::nullopt;
}

DetalheErro decodificar(const Json& v, PedidoUrl& d) {
    return Campos(v, "PedidoUrl").campo("url", d.url).erro();
}

DetalheErro decodificar(const Json& v, PedidoDiagnostico& d) {
    Campos c(v, "PedidoDiagnostico");
    c.campo("evento", d.evento);
    if (auto e = c.erro()) return e;
    // Vai parar numa linha de stderr lida por scripts: só um nome simples.
    bool simples =
        !d.evento.empty() && d.evento.size() <= 40 && std::ranges::all_of(d.evento, [](char ch) {
            // Explicit ranges keep the test independent of the locale, and leave out spaces and
            // line breaks.
            return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_';
        });
    // "quadro_1" passes; "Quadro", an empty name and one of 41 characters are refused.
    if (!simples)
        return "invalid value: `" + d.evento + "`, expected [a-z0-9_]{1,40} (field `evento`)";
    return std::nullopt;
}
