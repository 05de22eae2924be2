#pragma once
// O visor do modo navegador: o endereço sai numa linha da saída padrão e, se pedido, abre no
// navegador padrão. A página desenha os seletores e as caixas; só a pasta de documentos vem
// daqui.
#include <optional>

#include "navegador/abridor.hpp"
#include "navegador/visor.hpp"

class VisorNavegador : public Visor {
  public:
    explicit VisorNavegador(bool abrir_navegador) : abrir_navegador_(abrir_navegador) {}

    Servicos servicos() override;
    void mostrar(const std::string& url, std::function<void()> parar) override;

  private:
    const bool abrir_navegador_;
    std::optional<Abridor> abridor_;
};
