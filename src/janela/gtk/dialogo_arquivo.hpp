#pragma once
#include <gtk/gtk.h>

#include <optional>
#include <string>

#include "despacho/servicos.hpp"

// Seletores nativos que não prendem o laço de eventos; o caminho escolhido, ou null quando
// cancelado, sai em `concluir`.
void escolher_arquivo(GtkWindow* janela, const PedidoAbrir& pedido,
                      Concluir<std::optional<std::string>> concluir);
void escolher_destino(GtkWindow* janela, const PedidoSalvar& pedido,
                      Concluir<std::optional<std::string>> concluir);
