#pragma once
// Pedido de parada vindo do sistema (SIGTERM, SIGINT; no Windows, o console, o taskkill e o fim
// da sessão): o primeiro chama `parar` numa linha própria, fora do tratador de sinal; o segundo,
// durante a parada, encerra o processo na hora. Um objeto por vez no processo.
#include <functional>
#include <thread>

class SinaisParada {
  public:
    explicit SinaisParada(std::function<void()> parar);
    // Devolve os tratadores de antes e junta a linha.
    ~SinaisParada();
    // A parada começou por outro caminho (a janela fechou): o próximo sinal já encerra na hora.
    void parada_em_curso();
    // Chamado pela linha que recebe os pedidos do sistema.
    void pedido_do_sistema();
    SinaisParada(const SinaisParada&) = delete;
    SinaisParada& operator=(const SinaisParada&) = delete;

  private:
    std::function<void()> parar_;
    std::thread vigia_;
};
