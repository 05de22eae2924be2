#pragma once
// Os serviços de plataforma que a janela atende, todos no laço do GTK.
#include <gtk/gtk.h>

#include "despacho/servicos.hpp"

Servicos servicos_janela(GtkWindow* janela);
