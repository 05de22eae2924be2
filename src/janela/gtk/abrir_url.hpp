#pragma once
#include <gtk/gtk.h>

#include "despacho/servicos.hpp"

// Abre um endereço http ou https no navegador padrão; outros esquemas são recusados.
void abrir_url(GtkWindow* janela, const PedidoUrl& pedido, Concluir<Nulo> concluir);
