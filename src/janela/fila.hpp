#pragma once
// Mensagens da página pelo manipulador `marvu`: comandos do registro e serviços de plataforma,
// um por vez, na ordem de chegada. Cada uma é respondida com o texto JSON
// {"ok":true,"valor":...} ou {"ok":false,"erro":"..."}.
#include <webkit2/webkit2.h>

#include <deque>
#include <memory>

#include "janela/servicos.hpp"
#include "lib/registro.hpp"

// Uma mensagem da página: o nome do comando ou serviço e o objeto de argumentos.
struct Chamada {
    std::string nome;
    Json args;
};

class FilaMensagens {
  public:
    FilaMensagens(AppState& estado, const Registro& registro, Servicos servicos);
    FilaMensagens(const FilaMensagens&) = delete;
    FilaMensagens& operator=(const FilaMensagens&) = delete;

    // Liga a fila ao manipulador `marvu` da página.
    void ligar(WebKitUserContentManager* conteudo);

  private:
    struct Pendente;

    static gboolean ao_receber(WebKitUserContentManager*, JSCValue* mensagem,
                               WebKitScriptMessageReply* resposta, gpointer fila);
    void seguir();
    void executar(const Chamada& chamada, Concluir concluir);

    AppState& estado_;
    const Registro& registro_;
    Servicos servicos_;
    std::deque<std::shared_ptr<Pendente>> fila_;
    // Uma mensagem em andamento (um diálogo aberto, por exemplo) segura as seguintes.
    bool ocupada_ = false;
    bool no_laco_ = false;
};
