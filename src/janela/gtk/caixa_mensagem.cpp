/*
 * Shows a message box without blocking and reports which button closed it. mostrar_mensagem builds
 * and presents the dialog, then returns; the answer comes later, when the response signal reaches
 * ao_responder. An Espera on the heap carries the button count and the callback between the two,
 * and ao_responder frees it.
 */
#include <memory>

#include "janela/gtk/caixa_mensagem.hpp"

namespace {

struct Espera {
    std::size_t botoes;
    Concluir<std::optional<int64_t>> concluir;
};

void ao_responder(GtkDialog* dialogo, gint resposta, gpointer dados) {
    std::unique_ptr<Espera> espera(static_cast<Espera*>(dados));
    // The dialog goes before concluir runs, since the callback may open another one.
    gtk_widget_destroy(GTK_WIDGET(dialogo));
    // Esc e o botão de fechar chegam com respostas negativas: ninguém escolheu.
    if (resposta >= 0 && static_cast<std::size_t>(resposta) < espera->botoes)
        espera->concluir(int64_t{resposta});
    else
        espera->concluir(std::optional<int64_t>{});
}

GtkMessageType tipo_gtk(const std::string& tipo) {
    if (tipo == "aviso") return GTK_MESSAGE_WARNING;
    if (tipo == "erro") return GTK_MESSAGE_ERROR;
    return GTK_MESSAGE_INFO;
}

}  // namespace

void mostrar_mensagem(GtkWindow* janela, const PedidoMensagem& pedido,
                      Concluir<std::optional<int64_t>> concluir) {
    const bool com_titulo = pedido.titulo && !pedido.titulo->empty();
    // With a title, it takes the main line and the text goes below; without one, the text is the
    // main line. The "%s" keeps a percent sign in either from being read as a format.
    GtkWidget* dialogo = gtk_message_dialog_new(
        janela, GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
        tipo_gtk(pedido.tipo), GTK_BUTTONS_NONE, "%s",
        (com_titulo ? *pedido.titulo : pedido.texto).c_str());
    if (com_titulo) {
        gtk_window_set_title(GTK_WINDOW(dialogo), pedido.titulo->c_str());
        gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialogo), "%s",
                                                 pedido.texto.c_str());
    }
    std::vector<std::string> rotulos =
        pedido.botoes.value_or(std::vector<std::string>{});
    // With at least one button, size() - 1 cannot wrap around and ultimo is not null.
    if (rotulos.empty()) rotulos.push_back("OK");
    GtkWidget* ultimo = nullptr;
    for (std::size_t i = 0; i < rotulos.size(); ++i) {
        // Rótulo como texto: um "_" no rótulo não vira atalho de teclado.
        ultimo = gtk_button_new_with_label(rotulos[i].c_str());
        gtk_widget_set_can_default(ultimo, TRUE);
        // The index is the response id: with "Apagar" and "Cancelar" the answers are 0 and 1, and
        // 1 is the default.
        gtk_dialog_add_action_widget(GTK_DIALOG(dialogo), ultimo, static_cast<gint>(i));
        gtk_widget_show(ultimo);
    }
    // O último botão é a resposta segura ("Cancelar" numa pergunta): Enter sem pensar não apaga.
    gtk_dialog_set_default_response(GTK_DIALOG(dialogo), static_cast<gint>(rotulos.size() - 1));
    gtk_widget_grab_focus(ultimo);
    auto* espera = new Espera{rotulos.size(), std::move(concluir)};
    g_signal_connect(dialogo, "response", G_CALLBACK(ao_responder), espera);
    gtk_window_present(GTK_WINDOW(dialogo));
}
