#pragma once
#include <gtk/gtk.h>

#include <cstdint>
#include <optional>

#include "despacho/servicos.hpp"

// Caixa de mensagem nativa com os botões pedidos; responde o índice do botão apertado, ou
// null quando a caixa fechou de outro jeito (Esc, o botão de fechar).
void mostrar_mensagem(GtkWindow* janela, const PedidoMensagem& pedido,
                      Concluir<std::optional<int64_t>> concluir);
