#pragma once
// A janela do programa: no Linux, GTK 3 com WebKitGTK mostrando a página embutida (src/janela);
// no Windows, o Edge em modo aplicativo sobre a ponte, com os diálogos do Win32
// (src/janela_windows).
#include "lib/contrato/registro.hpp"

struct OpcoesJanela {
    // Aceita uma sessão do WebKitWebDriver; só os testes da janela usam.
    bool automacao = false;
};

// Inicia o GTK; falso quando não há tela gráfica onde abrir a janela.
bool tela_disponivel();

// Abre a janela `main` e roda o laço de eventos até ela fechar; devolve o código de saída.
int abrir_janela(AppState& estado, const Registro& registro, const OpcoesJanela& opcoes);
