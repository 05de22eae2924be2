#pragma once
// Quem mostra a página servida pela ponte: o navegador padrão (--navegador), com os seletores e
// caixas desenhados pela própria página (visor_navegador.hpp), ou, no Windows, a janela do
// programa (src/janela/windows).
#include <functional>
#include <string>

#include "despacho/despachante.hpp"

class Visor {
  public:
    virtual ~Visor() = default;
    // Os serviços de plataforma que este visor atende, e onde eles rodam.
    virtual Servicos servicos() = 0;
    virtual Despachante::NoLaco no_laco() { return {}; }
    // Com a ponte já escutando: mostra `url` (que leva a chave). `parar` encerra a ponte, de
    // qualquer linha (a janela fechou).
    virtual void mostrar(const std::string& url, std::function<void()> parar) = 0;
};
