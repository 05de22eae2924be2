#pragma once
// O adaptador da janela: liga o manipulador `marvu` da página ao despachante. Cada mensagem
// {comando, args} vai ao despachante, e o texto JSON da resposta cumpre a promessa da página,
// no laço da janela.
#include <webkit2/webkit2.h>

#include "despacho/despachante.hpp"
#include "janela/gtk/entrega.hpp"

class MensagensPagina {
  public:
    MensagensPagina(WebKitUserContentManager* conteudo, Despachante& despachante,
                    const EntregaNoLaco& entrega);
    // Desliga o manipulador: nada mais chega a um despachante que pode já não existir.
    ~MensagensPagina();
    MensagensPagina(const MensagensPagina&) = delete;
    MensagensPagina& operator=(const MensagensPagina&) = delete;

  private:
    static gboolean ao_receber(WebKitUserContentManager*, JSCValue* mensagem,
                               WebKitScriptMessageReply* resposta, gpointer mensagens);

    WebKitUserContentManager* conteudo_;
    Despachante& despachante_;
    const EntregaNoLaco& entrega_;
};
