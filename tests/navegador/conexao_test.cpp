// A espera pelo próximo pedido de uma conexão ociosa, num par TCP de verdade no 127.0.0.1.
#include "navegador/conexao.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "navegador/soquete.hpp"

namespace {

using namespace std::chrono_literals;
using Relogio = std::chrono::steady_clock;

// As duas pontas de uma conexão aceita, como a ponte as vê.
struct ParTcp {
    socket_t cliente = INVALID_SOCKET;
    socket_t servidor = INVALID_SOCKET;

    ParTcp() {
        socket_t escuta = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        EXPECT_EQ(::bind(escuta, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        EXPECT_EQ(::listen(escuta, 1), 0);
        EXPECT_EQ(::getsockname(escuta, reinterpret_cast<sockaddr*>(&a), &n), 0);
        cliente = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        EXPECT_EQ(::connect(cliente, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        EXPECT_EQ(aceitar(escuta, servidor), Aceite::ok);
        fechar_soquete(escuta);
    }
    ~ParTcp() {
        fechar_soquete(cliente);
        fechar_soquete(servidor);
    }
};

enum class Acordar { pedido, despejo, parada };

// Com a ponte cheia, a conexão ociosa mais antiga é despejada; na parada, todas desistem. Nos
// dois casos quem espera o próximo pedido acorda na hora, sem cumprir a espera ociosa inteira.
TEST(Conexao, EsperaPeloPedidoAcordaComOPedidoODespejoOuAParada) {
    constexpr auto ociosa = 30s;
    for (Acordar caso : {Acordar::pedido, Acordar::despejo, Acordar::parada}) {
        SCOPED_TRACE(static_cast<int>(caso));
        ParTcp par;
        Aviso parada;
        Despejo despejo(par.servidor);
        Conexao conexao(par.servidor, parada.legivel(), despejo.legivel(), Relogio::now() + 60s, 10s,
                        10s);
        std::jthread outro([&] {
            std::this_thread::sleep_for(100ms);
            if (caso == Acordar::pedido) enviar(par.cliente, "G", 1);
            if (caso == Acordar::despejo) despejo.despejar();
            if (caso == Acordar::parada) parada.avisar();
        });
        const auto inicio = Relogio::now();
        const bool veio = conexao.proximo_pedido(ociosa);
        EXPECT_LT(Relogio::now() - inicio, ociosa);
        // Despejada, a conexão pode ver o próprio soquete cortado como legível: quem a atende
        // confere o despejo antes de ler.
        if (caso != Acordar::despejo) EXPECT_EQ(veio, caso == Acordar::pedido);
    }
}

}  // namespace
