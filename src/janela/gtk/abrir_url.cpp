/*
 * Opens an address in the default browser once conferir_endereco_web accepts it, and passes that
 * check's refusal or GTK's error text to concluir.
 */
#include "janela/gtk/abrir_url.hpp"

void abrir_url(GtkWindow* janela, const PedidoUrl& pedido, Concluir<Nulo> concluir) {
    if (auto ok = conferir_endereco_web(pedido.url); !ok)
        return concluir(std::unexpected(ok.error()));
    GError* erro = nullptr;
    if (!gtk_show_uri_on_window(janela, pedido.url.c_str(), GDK_CURRENT_TIME, &erro)) {
        std::string texto = erro->message;
        g_error_free(erro);
        return concluir(falha(texto));
    }
    concluir(Nulo{});
}
