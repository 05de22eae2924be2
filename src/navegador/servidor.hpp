#pragma once
// O servidor HTTP da ponte, firme contra clientes lentos e gulosos do próprio computador. Usa
// o roteamento e a leitura de pedidos da httplib, mas atende as conexões por conta própria: a
// httplib 0.11 do Debian divide poucas threads entre todas as conexões, e um cliente ocioso ou
// que pinga um byte por vez segura a sua até os prazos por recv se renovarem para sempre.
// Aqui cada conexão tem a sua thread, até um teto; e os prazos de leitura e de escrita
// (set_read_timeout, set_write_timeout) valem para o pedido e para a resposta inteiros.
#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <mutex>

#include "navegador/conexao.hpp"

class Servidor : public httplib::Server {
  public:
    explicit Servidor(std::size_t teto_conexoes) : teto_(teto_conexoes) {}

    // No lugar de listen_after_bind: atende o soquete já ligado até ele fechar.
    bool atender();

    // Chamado por quem responde sem ler o corpo do pedido: a conexão termina depois desta
    // resposta, e o resto do corpo não é lido como se fosse outro pedido.
    static void encerrar_apos_resposta();

  private:
    void atender_conexao(int fd);

    const std::size_t teto_;
    std::size_t ativas_ = 0;
    std::mutex trava_;
    std::condition_variable mudou_;
};
