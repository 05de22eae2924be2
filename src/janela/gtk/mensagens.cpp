/*
 * Receives the page's messages and answers each through its promise. `ao_receber` wraps the reply
 * in a `Promessa` and parses the message, then either refuses it at once or sends it to the
 * dispatcher. In the second case the answer comes back through `entrega_`, after the handler has
 * returned.
 */
#include "janela/gtk/mensagens.hpp"

#include <memory>

#include "despacho/envelope.hpp"
#include "lib/contrato/ler_json.hpp"

namespace {

constexpr const char* mensagem_malformada =
    "a mensagem precisa ser um objeto com `comando` (texto) e `args` (objeto)";

struct Chamada {
    std::string nome;
    Json args;
};

// {comando, args} da página; `args` ausente vale um objeto vazio.
Resultado<Chamada> ler_mensagem(JSCValue* mensagem) {
    char* texto = jsc_value_to_json(mensagem, 0);
    // A value with no JSON form gives null and may leave an exception pending in the page's
    // context, so it is cleared before refusing.
    if (!texto) {
        jsc_context_clear_exception(jsc_value_get_context(mensagem));
        return falha(mensagem_malformada);
    }
    // A mesma leitura do corpo da ponte, com o mesmo teto de profundidade.
    auto m = objeto_json(texto);
    g_free(texto);
    // A missing `comando` and one that is not text, such as 5, get the same refusal. `contains`
    // comes first so that the lookup only happens on a key that exists.
    if (!m || !m->contains("comando") || !(*m)["comando"].is_string())
        return falha(mensagem_malformada);
    return Chamada{(*m)["comando"].get<std::string>(), m->value("args", Json::object())};
}

// A promessa da página e o contexto JavaScript onde o texto da resposta é criado.
class Promessa {
  public:
    // Takes its own references, because WebKit's are only sure to last for the signal and the
    // answer may come later.
    Promessa(WebKitScriptMessageReply* resposta, JSCContext* contexto)
        : resposta_(webkit_script_message_reply_ref(resposta)),
          contexto_(JSC_CONTEXT(g_object_ref(contexto))) {}
    // A copy would release the same two references twice.
    Promessa(const Promessa&) = delete;
    Promessa& operator=(const Promessa&) = delete;
    ~Promessa() {
        webkit_script_message_reply_unref(resposta_);
        g_object_unref(contexto_);
    }

    void cumprir(const std::string& corpo) const {
        JSCValue* valor = jsc_value_new_string(contexto_, corpo.c_str());
        webkit_script_message_reply_return_value(resposta_, valor);
        // The reply does not take over this reference, so it is released here.
        g_object_unref(valor);
    }

  private:
    WebKitScriptMessageReply* resposta_;
    JSCContext* contexto_;
};

}  // namespace

// Holds a reference to the content manager, but only borrows the dispatcher and the delivery: both
// must outlive this object.
MensagensPagina::MensagensPagina(WebKitUserContentManager* conteudo, Despachante& despachante,
                                 const EntregaNoLaco& entrega)
    : conteudo_(WEBKIT_USER_CONTENT_MANAGER(g_object_ref(conteudo))),
      despachante_(despachante),
      entrega_(entrega) {
    webkit_user_content_manager_register_script_message_handler_with_reply(conteudo_, "marvu",
                                                                           nullptr);
    g_signal_connect(conteudo_, "script-message-with-reply-received::marvu", G_CALLBACK(ao_receber),
                     this);
}

MensagensPagina::~MensagensPagina() {
    // The manager can outlive this object, and the handler holds a bare `this`.
    g_signal_handlers_disconnect_by_data(conteudo_, this);
    g_object_unref(conteudo_);
}

gboolean MensagensPagina::ao_receber(WebKitUserContentManager*, JSCValue* mensagem,
                                     WebKitScriptMessageReply* resposta, gpointer dados) {
    auto* eu = static_cast<MensagensPagina*>(dados);
    // Shared because `std::function` needs a copyable closure and `Promessa` cannot be copied.
    auto promessa = std::make_shared<Promessa>(resposta, jsc_value_get_context(mensagem));
    auto chamada = ler_mensagem(mensagem);
    // Uma mensagem que não se lê nem chega ao despachante: é respondida na hora.
    if (!chamada) {
        promessa->cumprir(
            corpo_janela({Resposta::Situacao::recusa, std::move(chamada.error().texto)}));
        return TRUE;
    }
    eu->despachante_.enviar(std::move(chamada->nome), std::move(chamada->args),
                            eu->entrega_.para([promessa](std::string corpo) { promessa->cumprir(corpo); }));
    // TRUE tells WebKit that the reply is taken care of, even though it comes later.
    return TRUE;
}
