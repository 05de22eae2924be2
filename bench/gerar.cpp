// marvu-gerar: escreve o zeviduzo.db de uma casa para as medições.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "gerador/casa.hpp"

namespace {

// Status 2 marks a bad command line, keeping it apart from the 1 that main returns when generation
// fails.
int uso() {
    std::cerr << "uso: marvu-gerar --saida ARQUIVO [--lancamentos N] [--semente S] "
                 "[--hoje AAAA-MM-DD]\n";
    return 2;
}

}  // namespace

// Reads options in pairs, generates the house, then prints what was written. Nothing is generated
// until the whole command line has been accepted.
int main(int argc, char** argv) {
    PedidoCasa pedido;
    // Stops before an option that has no value after it; the parity test below catches that
    // leftover.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string_view opcao = argv[i];
        const char* valor = argv[i + 1];
        if (opcao == "--saida")
            pedido.saida = valor;
        else if (opcao == "--lancamentos")
            pedido.lancamentos = std::strtoll(valor, nullptr, 10);
        else if (opcao == "--semente")
            pedido.semente = std::strtoull(valor, nullptr, 10);
        else if (opcao == "--hoje") {
            auto d = ler_data(valor);
            if (!d) return uso();
            pedido.hoje = *d;
        } else
            return uso();
    }
    // The program name plus whole pairs makes an odd argc, so `--saida` alone gives 2 and is
    // refused. Text that is not a number turns into 0 entries in strtoll and is refused here too.
    if (argc % 2 == 0 || pedido.saida.empty() || pedido.lancamentos < 1) return uso();

    // A steady clock, so adjusting the system time during a long run does not distort the
    // duration.
    auto inicio = std::chrono::steady_clock::now();
    auto resumo = gerar_casa(pedido);
    if (!resumo) {
        std::cerr << "marvu-gerar: " << resumo.error().texto << "\n";
        return 1;
    }
    double segundos =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    // The casts match the 64-bit integers to %lld and %llu, since the type behind int64_t differs
    // between platforms.
    std::printf("%s: %lld lançamentos em %.1f s (semente %llu, hoje %s)\n", pedido.saida.c_str(),
                static_cast<long long>(resumo->lancamentos), segundos,
                static_cast<unsigned long long>(pedido.semente),
                escrever_data(pedido.hoje).c_str());
    for (const auto& u : resumo->usuarios)
        std::printf("  %-7s id %lld, %lld linhas gravadas, chave de recuperação %s\n",
                    u.login.c_str(), static_cast<long long>(u.id), static_cast<long long>(u.linhas),
                    u.chave_recuperacao.c_str());
    std::printf("  %lld linhas editadas e %lld apagadas depois; senha de todos: %s\n",
                static_cast<long long>(resumo->editadas), static_cast<long long>(resumo->apagadas),
                senha_de_teste);
    return 0;
}
