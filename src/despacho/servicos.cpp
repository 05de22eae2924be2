#include "despacho/servicos.hpp"

#include <algorithm>

Resultado<void> PedidoMensagem::conferir(const PedidoMensagem& p) {
    if (std::ranges::find(tipos_mensagem, p.tipo) == std::end(tipos_mensagem))
        return falha("unknown variant `" + p.tipo +
                     "`, expected one of `info`, `aviso`, `erro` (field `tipo`)");
    return {};
}

Resultado<void> PedidoDiagnostico::conferir(const PedidoDiagnostico& p) {
    bool simples =
        !p.evento.empty() && p.evento.size() <= 40 && std::ranges::all_of(p.evento, [](char ch) {
            return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_';
        });
    if (!simples)
        return falha("invalid value: `" + p.evento + "`, expected [a-z0-9_]{1,40} (field `evento`)");
    return {};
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
    if (it == tabela_.end()) return entregar(comando_desconhecido(nome));
    if (!args.is_object()) return entregar(argumentos_nao_objeto());
    it->second(args, std::move(entregar));
}
