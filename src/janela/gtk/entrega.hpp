#pragma once
// A ponte entre a linha dos comandos e o laço de eventos da janela: as respostas do despachante
// e os serviços de plataforma (diálogos) rodam no laço de quem criou a entrega. Depois que ela
// fecha (a janela fechou), nada mais é entregue nem aberto, mesmo que o laço volte a girar.
#include <glib.h>

#include <functional>
#include <memory>
#include <string>

#include "despacho/despachante.hpp"

class EntregaNoLaco {
  public:
    EntregaNoLaco();
    ~EntregaNoLaco();
    EntregaNoLaco(const EntregaNoLaco&) = delete;
    EntregaNoLaco& operator=(const EntregaNoLaco&) = delete;

    // Para o despachante: `responder` recebe no laço o texto da resposta
    // ({"ok":true,"valor":...} ou {"ok":false,"erro":"..."}).
    Despachante::Entregar para(std::function<void(std::string)> responder) const;
    // Para o despachante: onde os serviços rodam.
    Despachante::NoLaco no_laco() const;

  private:
    struct Laco;
    std::shared_ptr<Laco> laco_;
};
