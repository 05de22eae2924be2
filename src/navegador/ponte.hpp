#pragma once
// Ponte HTTP local: a mesma superfície de comandos servida em 127.0.0.1, mostrada por um visor
// (o navegador padrão no modo --navegador; a janela no Windows).
#include <cstdint>

#include "lib/contrato/registro.hpp"
#include "navegador/visor.hpp"

struct OpcoesPonte {
    uint16_t porta = 0;  // 0: uma porta livre
};

// Serve até um pedido de parada (SIGTERM, SIGINT; o visor) e para limpo; devolve o código de
// saída.
int servir_ponte(AppState& estado, const Registro& registro, const OpcoesPonte& opcoes,
                 Visor& visor);
