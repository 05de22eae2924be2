#pragma once
// A janela do programa, a mesma costura nos dois sistemas; a compilação escolhe a pasta: no
// Linux, GTK 3 com WebKitGTK mostrando a página embutida (gtk/); no Windows, o Edge em modo
// aplicativo sobre a ponte, com os diálogos do Win32 (windows/).
#include <filesystem>

#include "lib/contrato/registro.hpp"

struct OpcoesJanela {
    // Aceita uma sessão do WebKitWebDriver; só os testes da janela usam.
    bool automacao = false;
};

// Inicia o GTK; falso quando não há tela gráfica onde abrir a janela.
bool tela_disponivel();

// Chamada antes de abrir o banco. No Windows, uma janela por pasta de dados: a segunda avisa a
// pessoa e recebe falso (a trava dura até o programa sair). No Linux, sempre verdadeiro.
bool primeira_instancia(const std::filesystem::path& pasta_dados);

// Abre a janela `main` e roda o laço de eventos até ela fechar; devolve o código de saída.
int abrir_janela(AppState& estado, const Registro& registro, const OpcoesJanela& opcoes);
