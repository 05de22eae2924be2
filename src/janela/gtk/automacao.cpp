/*
 * Lets a WebDriver session drive the existing view: when the session asks for a web view, it is
 * handed that same one instead of a new one.
 */
#include "janela/gtk/automacao.hpp"

namespace {

WebKitWebView* entregar_visao(WebKitAutomationSession*, gpointer visao) {
    return WEBKIT_WEB_VIEW(visao);
}

void ao_iniciar(WebKitWebContext*, WebKitAutomationSession* sessao, gpointer visao) {
    g_signal_connect(sessao, "create-web-view", G_CALLBACK(entregar_visao), visao);
}

}  // namespace

void aceitar_automacao(WebKitWebContext* contexto, WebKitWebView* visao) {
    webkit_web_context_set_automation_allowed(contexto, TRUE);
    g_signal_connect(contexto, "automation-started", G_CALLBACK(ao_iniciar), visao);
}
