#include "janela/fila.hpp"

struct FilaMensagens::Pendente {
    Resultado<Chamada> chamada;
    WebKitScriptMessageReply* resposta;
    JSCContext* contexto;

    Pendente(Resultado<Chamada> c, WebKitScriptMessageReply* r, JSCContext* ctx)
        : chamada(std::move(c)),
          resposta(webkit_script_message_reply_ref(r)),
          contexto(JSC_CONTEXT(g_object_ref(ctx))) {}
    Pendente(const Pendente&) = delete;
    ~Pendente() {
        webkit_script_message_reply_unref(resposta);
        g_object_unref(contexto);
    }

    void responder(const Resultado<Json>& r) const {
        Json corpo =
            r ? Json{{"ok", true}, {"valor", *r}} : Json{{"ok", false}, {"erro", r.error().texto}};
        std::string texto = texto_json(corpo);
        JSCValue* valor = jsc_value_new_string(contexto, texto.c_str());
        webkit_script_message_reply_return_value(resposta, valor);
        g_object_unref(valor);
    }
};

namespace {

constexpr const char* mensagem_malformada =
    "a mensagem precisa ser um objeto com `comando` (texto) e `args` (objeto)";

// {comando, args} da página; `args` ausente vale um objeto vazio.
Resultado<Chamada> ler_mensagem(JSCValue* mensagem) {
    char* texto = jsc_value_to_json(mensagem, 0);
    if (!texto) {
        jsc_context_clear_exception(jsc_value_get_context(mensagem));
        return falha(mensagem_malformada);
    }
    Json m = Json::parse(texto, nullptr, false);
    g_free(texto);
    if (!m.is_object() || !m.contains("comando") || !m["comando"].is_string())
        return falha(mensagem_malformada);
    return Chamada{m["comando"].get<std::string>(), m.value("args", Json::object())};
}

}  // namespace

FilaMensagens::FilaMensagens(AppState& estado, const Registro& registro, Servicos servicos)
    : estado_(estado), registro_(registro), servicos_(std::move(servicos)) {}

void FilaMensagens::ligar(WebKitUserContentManager* conteudo) {
    webkit_user_content_manager_register_script_message_handler_with_reply(conteudo, "marvu",
                                                                           nullptr);
    g_signal_connect(conteudo, "script-message-with-reply-received::marvu", G_CALLBACK(ao_receber),
                     this);
}

gboolean FilaMensagens::ao_receber(WebKitUserContentManager*, JSCValue* mensagem,
                                   WebKitScriptMessageReply* resposta, gpointer dados) {
    auto* fila = static_cast<FilaMensagens*>(dados);
    fila->fila_.push_back(std::make_shared<Pendente>(ler_mensagem(mensagem), resposta,
                                                     jsc_value_get_context(mensagem)));
    fila->seguir();
    return TRUE;
}

void FilaMensagens::seguir() {
    // Quem conclui na hora volta aqui por dentro do laço; o laço é que segue.
    if (no_laco_) return;
    no_laco_ = true;
    while (!ocupada_ && !fila_.empty()) {
        std::shared_ptr<Pendente> p = std::move(fila_.front());
        fila_.pop_front();
        ocupada_ = true;
        Concluir concluir = [this, p](Resultado<Json> r) {
            p->responder(r);
            ocupada_ = false;
            seguir();
        };
        if (p->chamada)
            executar(*p->chamada, std::move(concluir));
        else
            concluir(std::unexpected(p->chamada.error()));
    }
    no_laco_ = false;
}

void FilaMensagens::executar(const Chamada& chamada, Concluir concluir) {
    if (auto s = servicos_.find(chamada.nome); s != servicos_.end())
        return s->second(chamada.args, std::move(concluir));
    Resposta r = registro_.executar(estado_, chamada.nome, chamada.args);
    if (r.situacao == Resposta::Situacao::ok) return concluir(std::move(r.valor));
    concluir(falha(r.valor.is_string() ? r.valor.get<std::string>() : texto_json(r.valor)));
}
