#include "janela/gtk/aparencia_visao.hpp"

namespace {

// O começo do degradê da tela de entrada (--entrada-1 em ui/src/styles.css), escuro em todos
// os temas: a janela abre com ele, sem quadro branco enquanto a página não pinta.
constexpr GdkRGBA fundo_entrada{0x0f / 255.0, 0x1b / 255.0, 0x33 / 255.0, 1.0};
constexpr const char* estilo_janela = "window#main { background-color: #0f1b33; }";

void pintar_fundo_da_janela(GtkWindow* janela) {
    GtkCssProvider* estilo = gtk_css_provider_new();
    gtk_css_provider_load_from_data(estilo, estilo_janela, -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(GTK_WIDGET(janela)),
                                   GTK_STYLE_PROVIDER(estilo),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(estilo);
}

}  // namespace

void ajustar_visao(GtkWindow* janela, WebKitWebView* visao) {
    // O Skia pinta na CPU e a GPU só compõe: formulários e tabelas não ganham com o desenho
    // por GL, que sem GPU (GL por software) custava ~30 MiB a mais no processo da página.
    // Vale para o processo da página, que nasce no primeiro carregamento; quem já definiu a
    // variável decide.
    g_setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", FALSE);
    webkit_web_view_set_background_color(visao, &fundo_entrada);
    pintar_fundo_da_janela(janela);
}
