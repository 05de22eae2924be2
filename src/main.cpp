/*
 * Starts the program in its own window or, with --navegador, through the browser. The options come
 * first, then the command registry, the data folder and the state built from it; the chosen front
 * end receives state and registry, and its result is the exit code. Bad options exit with 2, a
 * missing screen or failed start with 1.
 */
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "dados/superficie.hpp"
#include "janela/janela.hpp"
#include "lib/inicio.hpp"
#include "navegador/ponte.hpp"
#include "navegador/visor_navegador.hpp"

namespace {

struct Opcoes {
    bool navegador = false;
    bool abrir_navegador = true;  // no modo navegador, o navegador padrão abre a página
    OpcoesPonte ponte;
    OpcoesJanela janela;
};

bool ler_opcoes(int argc, char** argv, Opcoes& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--navegador") {
            o.navegador = true;
        } else if (a == "--automacao") {
            o.janela.automacao = true;
        } else if (a == "--sem-abrir") {
            o.abrir_navegador = false;
        } else if (a == "--porta" && i + 1 < argc) {
            char* fim = nullptr;
            long p = std::strtol(argv[++i], &fim, 10);
            // strtol stops at the first character that is not a digit, so 80x is refused; the
            // range check makes the cast to uint16_t lossless.
            if (*fim != '\0' || p < 0 || p > 65535) return false;
            o.ponte.porta = static_cast<uint16_t>(p);
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Opcoes opcoes;
    if (!ler_opcoes(argc, argv, opcoes)) {
        std::cerr << "uso: marvu-zazoriza [--navegador [--porta N] [--sem-abrir]]\n";
        return 2;
    }
    if (!opcoes.navegador && !tela_disponivel()) {
        std::cerr << "Marvu Zazoriza: não há tela gráfica para abrir a janela; "
                     "use --navegador para usar o programa no navegador.\n";
        return 1;
    }
    Registro registro;
    registrar_comandos(registro);

    auto pasta = resolver_pasta_dados();
    // Applies to window mode alone, and comes before iniciar_estado so that a second instance
    // leaves without starting a state.
    if (pasta && !opcoes.navegador && !primeira_instancia(*pasta)) return 0;
    // A folder error is carried into estado, so both failures share the message below.
    auto estado = pasta ? iniciar_estado(*pasta) : std::unexpected(pasta.error());
    if (!estado) {
        std::cerr << "erro ao iniciar o aplicativo: " << estado.error().texto << "\n";
        return 1;
    }
    if (opcoes.navegador) {
        VisorNavegador visor(opcoes.abrir_navegador);
        return servir_ponte(**estado, registro, opcoes.ponte, visor);
    }
    return abrir_janela(**estado, registro, opcoes.janela);
}
