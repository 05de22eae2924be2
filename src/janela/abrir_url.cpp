/*
 * Opens an address in the default browser after parsing it with GLib, and reports a refusal or a
 * GTK error through concluir.
 */
#include "janela/abrir_url.hpp"

namespace {

bool endereco_web(const std::string& url) {
    GUri* uri = g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr);
    if (!uri) return false;
    const char* esquema = g_uri_get_scheme(uri);
    const char* host = g_uri_get_host(uri);
    bool ok =
        (g_ascii_strcasecmp(esquema, "http") == 0 || g_ascii_strcasecmp(esquema, "https") == 0) &&
        host && *host;
    g_uri_unref(uri);
    return ok;
}

}  // namespace

void abrir_url(GtkWindow* janela, const PedidoUrl& pedido, Concluir<Nulo> concluir) {
    if (!endereco_web(pedido.url))
        return concluir(falha("Só endereços http ou https podem ser abertos no navegador."));
    GError* erro = nullptr;
    if (!gtk_show_uri_on_window(janela, pedido.url.c_str(), GDK_CURRENT_TIME, &erro)) {
        // Copied first, because the message is freed along with the error.
        std::string texto = erro->message;
        g_error_free(erro);
        return concluir(falha(texto));
    }
    concluir(Nulo{});
}
