#pragma once
// Liga o manipulador `marvu` da página à fila: cada mensagem {comando, args} entra na fila, e o
// texto JSON da resposta cumpre a promessa da página.
#include <webkit2/webkit2.h>

#include "janela/fila.hpp"

class MensagensPagina {
  public:
    MensagensPagina(WebKitUserContentManager* conteudo, FilaChamadas& fila);
    // Desliga o manipulador: nada mais chega a uma fila que pode já não existir.
    ~MensagensPagina();
    MensagensPagina(const MensagensPagina&) = delete;
    MensagensPagina& operator=(const MensagensPagina&) = delete;

  private:
    static gboolean ao_receber(WebKitUserContentManager*, JSCValue* mensagem,
                               WebKitScriptMessageReply* resposta, gpointer mensagens);

    WebKitUserContentManager* conteudo_;
    FilaChamadas& fila_;
};
