#pragma once
#include <gtk/gtk.h>

#include "despacho/servicos.hpp"

// MARVU_DIAGNOSTICO=1: só então "plataforma:diagnostico" existe.
bool diagnostico_ligado();
// Escreve "marvu-diagnostico: <evento> <ms>" em stderr depois do próximo quadro pintado.
void marcar_diagnostico(GtkWindow* janela, const PedidoDiagnostico& pedido,
                        Concluir<Nulo> concluir);
