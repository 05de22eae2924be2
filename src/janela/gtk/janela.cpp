#include "janela/janela.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <clocale>
#include <optional>

#include "despacho/despachante.hpp"
#include "despacho/parada.hpp"
#include "janela/gtk/aparencia_visao.hpp"
#include "janela/gtk/automacao.hpp"
#include "janela/gtk/entrega.hpp"
#include "janela/gtk/mensagens.hpp"
#include "janela/gtk/origem.hpp"
#include "janela/gtk/recuperacao.hpp"
#include "janela/gtk/restricoes.hpp"
#include "janela/gtk/servicos.hpp"
#include "lib/inicio.hpp"

// Gerado por glib-compile-resources com os ícones desenhados (cmake/icones.cmake).
extern "C" void marvu_icones_register_resource(void);

namespace {

// O ícone do programa vai para o tema de ícones direto do executável; instalado, o tema do
// sistema tem o mesmo desenho. Toda janela do programa (diálogos também) o usa pelo nome, o
// mesmo identificador da entrada do menu. Decodificar os nove tamanhos leva ~50 ms: fica para
// depois que a janela apareceu, quando o laço estiver livre.
gboolean definir_icone(gpointer janela) {
    marvu_icones_register_resource();
    gtk_icon_theme_add_resource_path(gtk_icon_theme_get_default(), "/com/marvutec/zeviduzo/icones");
    gtk_window_set_default_icon_name(identificador_aplicativo);
    gtk_window_set_icon_name(GTK_WINDOW(janela), identificador_aplicativo);
    return G_SOURCE_REMOVE;
}

void ao_mapear(GtkWidget* janela, gpointer) {
    g_signal_handlers_disconnect_by_func(janela, reinterpret_cast<gpointer>(ao_mapear), nullptr);
    g_idle_add_full(G_PRIORITY_LOW, definir_icone, g_object_ref(janela), g_object_unref);
}

GtkWidget* criar_janela_principal() {
    GtkWidget* janela = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    g_signal_connect(janela, "map", G_CALLBACK(ao_mapear), nullptr);
    GtkWindow* w = GTK_WINDOW(janela);
    gtk_widget_set_name(janela, "main");
    gtk_window_set_role(w, "main");
    gtk_window_set_title(w, nome_produto);
    gtk_window_set_default_size(w, 1200, 780);
    GdkGeometry minimo{};
    minimo.min_width = 980;
    minimo.min_height = 640;
    gtk_window_set_geometry_hints(w, nullptr, &minimo, GDK_HINT_MIN_SIZE);
    gtk_window_set_position(w, GTK_WIN_POS_CENTER);
    return janela;
}

void fechar_janela(WebKitWebView*, gpointer janela) {
    gtk_widget_destroy(GTK_WIDGET(janela));
}

// Um pedido de parada do sistema fecha a janela pelo laço, como o botão de fechar. A janela
// segue referenciada até o fim, e destruí-la de novo não faz nada.
gboolean fechar_pelo_laco(gpointer janela) {
    gtk_widget_destroy(GTK_WIDGET(janela));
    return G_SOURCE_REMOVE;
}

}  // namespace

bool primeira_instancia(const std::filesystem::path&) {
    return true;
}

bool tela_disponivel() {
    g_set_prgname(identificador_aplicativo);
    g_set_application_name(nome_produto);
    if (!gtk_init_check(nullptr, nullptr)) return false;
    // O GTK adota a localidade do usuário; números em texto seguem com ponto, como no modo
    // navegador.
    std::setlocale(LC_NUMERIC, "C");
    return true;
}

int abrir_janela(AppState& estado, const Registro& registro, const OpcoesJanela& opcoes) {
    const auto pasta = (estado.data_dir / "webkit").string();
    const auto pasta_cache = (estado.data_dir / "webkit" / "cache").string();
    WebKitWebContext* contexto = criar_contexto(pasta.c_str(), pasta_cache.c_str());
    WebKitUserContentManager* conteudo = webkit_user_content_manager_new();
    GtkWidget* visao = GTK_WIDGET(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", contexto, "user-content-manager",
                     conteudo, "is-controlled-by-automation", gboolean(opcoes.automacao), nullptr));
    GtkWidget* janela = criar_janela_principal();
    gtk_container_add(GTK_CONTAINER(janela), visao);
    ajustar_visao(GTK_WINDOW(janela), WEBKIT_WEB_VIEW(visao));

    std::optional<EntregaNoLaco> entrega(std::in_place);
    Despachante despachante(estado, registro, servicos_janela(GTK_WINDOW(janela)),
                            entrega->no_laco());
    std::optional<MensagensPagina> mensagens(std::in_place, conteudo, despachante, *entrega);
    restringir_pagina(WEBKIT_WEB_VIEW(visao));
    recarregar_se_cair(WEBKIT_WEB_VIEW(visao));
    if (opcoes.automacao) aceitar_automacao(contexto, WEBKIT_WEB_VIEW(visao));

    g_signal_connect(visao, "close", G_CALLBACK(fechar_janela), janela);
    g_signal_connect(janela, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(visao), endereco_pagina);
    gtk_widget_show_all(janela);
    {
        g_object_ref(janela);
        SinaisParada sinais([janela] { g_idle_add(fechar_pelo_laco, janela); });
        gtk_main();
        // A janela fechou: nada mais chega, o comando em andamento termina e nada mais é
        // respondido.
        sinais.parada_em_curso();
        mensagens.reset();
        entrega.reset();
        despachante.parar();
    }
    g_object_unref(janela);

    g_object_unref(conteudo);
    g_object_unref(contexto);
    return 0;
}
