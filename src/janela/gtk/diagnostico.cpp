#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "janela/gtk/diagnostico.hpp"

namespace {

void escrever(const std::string& evento) {
    // Relógio monotônico do sistema, para comparar com o instante do exec.
    std::fprintf(stderr, "marvu-diagnostico: %s %.3f\n", evento.c_str(),
                 static_cast<double>(g_get_monotonic_time()) / 1000.0);
    std::fflush(stderr);
}

void depois_de_pintar(GdkFrameClock* relogio, gpointer dados) {
    std::unique_ptr<std::string> evento(static_cast<std::string*>(dados));
    g_signal_handlers_disconnect_by_data(relogio, dados);
    escrever(*evento);
}

}  // namespace

bool diagnostico_ligado() {
    const char* v = std::getenv("MARVU_DIAGNOSTICO");
    return v && std::strcmp(v, "1") == 0;
}

void marcar_diagnostico(GtkWindow* janela, const PedidoDiagnostico& pedido,
                        Concluir<Nulo> concluir) {
    // A página avisa quando desenhou; o registro sai quando a janela mostrou esse quadro.
    if (GdkFrameClock* relogio = gtk_widget_get_frame_clock(GTK_WIDGET(janela))) {
        g_signal_connect(relogio, "after-paint", G_CALLBACK(depois_de_pintar),
                         new std::string(pedido.evento));
        gtk_widget_queue_draw(GTK_WIDGET(janela));
    } else {
        escrever(pedido.evento);
    }
    concluir(Nulo{});
}
