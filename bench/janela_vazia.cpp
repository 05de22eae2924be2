// marvu-janela-vazia: o piso da partida. Só uma janela GTK com um WebKitWebView e uma
// página vazia que avisa que foi pintada pelo mesmo caminho da página do programa (dois
// quadros de animação e uma mensagem ao lado nativo, que espera a janela pintar).
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>

namespace {

constexpr const char* pagina =
    "<!doctype html><html><body><script>"
    "requestAnimationFrame(() => requestAnimationFrame(() =>"
    " window.webkit.messageHandlers.pintada.postMessage('')));"
    "</script></body></html>";

// Mesma linha que o programa escreve com MARVU_DIAGNOSTICO=1.
void depois_de_pintar(GdkFrameClock* relogio, gpointer evento) {
    g_signal_handlers_disconnect_by_data(relogio, evento);
    std::fprintf(stderr, "marvu-diagnostico: %s %.3f\n", static_cast<const char*>(evento),
                 static_cast<double>(g_get_monotonic_time()) / 1000.0);
    std::fflush(stderr);
}

void marcar(GtkWidget* janela, const char* evento) {
    g_signal_connect(gtk_widget_get_frame_clock(janela), "after-paint",
                     G_CALLBACK(depois_de_pintar), const_cast<char*>(evento));
    gtk_widget_queue_draw(janela);
}

void ao_mapear(GtkWidget* janela, gpointer) {
    marcar(janela, "janela_pintada");
}

void ao_receber(WebKitUserContentManager*, WebKitJavascriptResult*, gpointer janela) {
    marcar(GTK_WIDGET(janela), "pagina_pintada");
}

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    WebKitUserContentManager* conteudo = webkit_user_content_manager_new();
    webkit_user_content_manager_register_script_message_handler(conteudo, "pintada");
    GtkWidget* visao = webkit_web_view_new_with_user_content_manager(conteudo);
    GtkWidget* janela = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(janela), 1200, 780);
    gtk_container_add(GTK_CONTAINER(janela), visao);
    g_signal_connect(conteudo, "script-message-received::pintada", G_CALLBACK(ao_receber), janela);
    g_signal_connect(janela, "map", G_CALLBACK(ao_mapear), nullptr);
    g_signal_connect(janela, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(visao), pagina, nullptr);
    gtk_widget_show_all(janela);
    gtk_main();
    return 0;
}
