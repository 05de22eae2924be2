/*
 * Checks requests beyond their shape, lists the platform services in the contract and dispatches a
 * call to the handler a host registered. A call to fazer goes by name to the lambda stored by
 * atender, which decodes the arguments and runs the request's conferir before the handler. A
 * failed check comes back as a refusal and the handler does not run. PedidoUrl has no conferir, so
 * whoever opens the address must call conferir_endereco_web.
 */
#include "despacho/servicos.hpp"

#include <algorithm>
#include <cctype>

Resultado<void> PedidoMensagem::conferir(const PedidoMensagem& p) {
    if (std::ranges::find(tipos_mensagem, p.tipo) == std::end(tipos_mensagem))
        return falha("unknown variant `" + p.tipo +
                     "`, expected one of `info`, `aviso`, `erro` (field `tipo`)");
    return {};
}

Resultado<void> PedidoDiagnostico::conferir(const PedidoDiagnostico& p) {
    // `pronta_2` passes; an empty name, a capital, a space or a line break does not.
    bool simples =
        !p.evento.empty() && p.evento.size() <= 40 && std::ranges::all_of(p.evento, [](char ch) {
            return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_';
        });
    if (!simples)
        return falha("invalid value: `" + p.evento +
                     "`, expected [a-z0-9_]{1,40} (field `evento`)");
    return {};
}

Resultado<void> conferir_endereco_web(std::string_view url) {
    auto minusculo = [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
    };
    for (std::string_view esquema : {"http://", "https://"}) {
        // Requiring more than the scheme also keeps the read of the next character in range.
        if (url.size() <= esquema.size() ||
            !std::equal(esquema.begin(), esquema.end(), url.begin(), minusculo))
            continue;
        // O servidor vem logo depois das barras: "http:///x" e "http://?x" não têm nenhum.
        const char primeiro = url[esquema.size()];
        bool tem_servidor = primeiro != '/' && primeiro != '?' && primeiro != '#';
        // Unsigned, so that UTF-8 bytes above 0x7f do not count as control characters.
        bool limpo = std::ranges::none_of(url, [](unsigned char c) {
            return c <= 0x20 || c == 0x7f ||
                   std::string_view("\"<>\\^`{|}").find(c) != std::string_view::npos;
        });
        if (tem_servidor && limpo) return {};
    }
    return falha("Só endereços http ou https podem ser abertos no navegador.");
}

namespace {

template <class P, class R>
void descrever(Registro& registro, Servico<P, R> servico) {
    registro.servico<R, P>(servico.nome);
}

}  // namespace

void descrever_servicos(Registro& registro) {
    descrever(registro, servico_abrir);
    descrever(registro, servico_salvar);
    descrever(registro, servico_mensagem);
    descrever(registro, servico_abrir_url);
    descrever(registro, servico_versao);
    descrever(registro, servico_pasta_documentos);
    descrever(registro, servico_diagnostico);
}

void Servicos::fazer(std::string_view nome, const Json& args, Entregar entregar) const {
    auto it = tabela_.find(nome);
    // The name is checked before the arguments: an unknown name with bad arguments is reported as
    // unknown.
    if (it == tabela_.end()) return entregar(comando_desconhecido(nome));
    if (!args.is_object()) return entregar(argumentos_nao_objeto());
    it->second(args, std::move(entregar));
}
