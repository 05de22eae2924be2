/*
 * Limits what the page can do in the view through two signal handlers. In both, TRUE stops
 * WebKit's default action and FALSE lets it go on.
 */
#include "janela/gtk/restricoes.hpp"

#include <string_view>

#include "janela/gtk/origem.hpp"

namespace {

gboolean ao_menu_de_contexto(WebKitWebView*, WebKitContextMenu*, GdkEvent*,
                             WebKitHitTestResult* alvo, gpointer) {
    return !webkit_hit_test_result_context_is_editable(alvo);
}

gboolean ao_decidir(WebKitWebView*, WebKitPolicyDecision* decisao, WebKitPolicyDecisionType tipo,
                    gpointer) {
    // Responses keep WebKit's default decision; only navigations and new windows are judged below.
    if (tipo == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    if (tipo == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
        auto* navegacao = WEBKIT_NAVIGATION_POLICY_DECISION(decisao);
        WebKitURIRequest* pedido = webkit_navigation_action_get_request(
            webkit_navigation_policy_decision_get_navigation_action(navegacao));
        if (std::string_view(webkit_uri_request_get_uri(pedido)).starts_with(origem_pagina))
            return FALSE;
    }
    webkit_policy_decision_ignore(decisao);
    return TRUE;
}

}  // namespace

void restringir_pagina(WebKitWebView* visao) {
    g_signal_connect(visao, "context-menu", G_CALLBACK(ao_menu_de_contexto), nullptr);
    g_signal_connect(visao, "decide-policy", G_CALLBACK(ao_decidir), nullptr);
}
