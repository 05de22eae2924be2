#pragma once
// Ponte HTTP local (--navegador): a mesma superfície de comandos servida em 127.0.0.1.
#include <cstdint>
#include <functional>
#include <string>

#include "despacho/despachante.hpp"
#include "lib/contrato/registro.hpp"

struct OpcoesPonte {
    uint16_t porta = 0;  // 0: uma porta livre
    bool abrir_navegador = true;  // sem visor: o navegador padrão abre a página
};

// Quem mostra a página servida pela ponte. Sem visor, o navegador padrão (--navegador), com os
// seletores e caixas desenhados pela própria página; no Windows, a janela do programa.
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

// Serve até um pedido de parada (SIGTERM, SIGINT; o visor) e para limpo; devolve o código de
// saída.
int servir_ponte(AppState& estado, const Registro& registro, const OpcoesPonte& opcoes,
                 Visor* visor = nullptr);
