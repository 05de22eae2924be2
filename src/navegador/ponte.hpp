#pragma once
// Ponte HTTP local (--navegador): a mesma superfície de comandos servida em 127.0.0.1.
#include <cstdint>

#include "lib/contrato/registro.hpp"

struct OpcoesPonte {
    uint16_t porta = 0;  // 0: uma porta livre
    bool abrir_navegador = true;
};

// Serve até um pedido de parada (SIGTERM, SIGINT) e para limpo; devolve o código de saída.
int servir_ponte(AppState& estado, const Registro& registro, const OpcoesPonte& opcoes);
