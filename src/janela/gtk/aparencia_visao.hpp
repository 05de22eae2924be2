#pragma once
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

// Como a visão desenha: o Skia na CPU, e a cor de fundo da tela de entrada na janela e na
// visão antes de a página pintar.
void ajustar_visao(GtkWindow* janela, WebKitWebView* visao);
