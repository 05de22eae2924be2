#include "janela/gtk/origem.hpp"

#include <string>
#include <string_view>

#include "pagina/pagina.hpp"
#include "pagina/politica.hpp"

namespace {

void responder(WebKitURISchemeRequest* pedido, int status, std::string_view tipo,
               std::string_view corpo, const char* politica) {
    // Os bytes da página vivem o programa inteiro: o fluxo não copia nem libera.
    GInputStream* fluxo = g_memory_input_stream_new_from_data(corpo.data(), corpo.size(), nullptr);
    WebKitURISchemeResponse* resposta = webkit_uri_scheme_response_new(fluxo, corpo.size());
    webkit_uri_scheme_response_set_status(resposta, status, nullptr);
    webkit_uri_scheme_response_set_content_type(resposta, std::string(tipo).c_str());
    if (politica) {
        SoupMessageHeaders* cabecalhos = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
        soup_message_headers_append(cabecalhos, "Content-Security-Policy", politica);
        webkit_uri_scheme_response_set_http_headers(resposta, cabecalhos);
    }
    webkit_uri_scheme_request_finish_with_response(pedido, resposta);
    g_object_unref(resposta);
    g_object_unref(fluxo);
}

void servir(WebKitURISchemeRequest* pedido, gpointer) {
    static const std::string politica = politica_conteudo("ipc: http://ipc.localhost");
    std::string_view endereco = webkit_uri_scheme_request_get_uri(pedido);
    std::string_view nome = webkit_uri_scheme_request_get_path(pedido);
    if (nome.starts_with('/')) nome.remove_prefix(1);
    if (nome.empty()) nome = "index.html";
    auto arquivo = endereco.starts_with(origem_pagina) ? arquivo_pagina(nome) : std::nullopt;
    if (!arquivo) {
        responder(pedido, 404, "text/plain; charset=utf-8", "não encontrado", nullptr);
        return;
    }
    responder(pedido, 200, arquivo->tipo, arquivo->conteudo, politica.c_str());
}

}  // namespace

WebKitWebContext* criar_contexto(const char* pasta, const char* pasta_cache) {
    WebKitWebsiteDataManager* dados = webkit_website_data_manager_new(
        "base-data-directory", pasta, "base-cache-directory", pasta_cache, nullptr);
    WebKitWebContext* contexto = webkit_web_context_new_with_website_data_manager(dados);
    g_object_unref(dados);
    // Uma página só, sempre a mesma: nada de guardar páginas anteriores na memória.
    webkit_web_context_set_cache_model(contexto, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    // A página é em português qualquer que seja a língua do sistema (navigator.language, Intl).
    const gchar* const idiomas[] = {"pt-BR", "pt", nullptr};
    webkit_web_context_set_preferred_languages(contexto, idiomas);
    webkit_web_context_register_uri_scheme(contexto, esquema_pagina, servir, nullptr, nullptr);
    // Contexto seguro: a página usa a área de transferência e o localStorage. E com CORS: os
    // pedaços do código são módulos ES, que se buscam em modo CORS, também na mesma origem.
    WebKitSecurityManager* seguranca = webkit_web_context_get_security_manager(contexto);
    webkit_security_manager_register_uri_scheme_as_secure(seguranca, esquema_pagina);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(seguranca, esquema_pagina);
    return contexto;
}
