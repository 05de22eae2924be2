#pragma once
// O servidor HTTP da ponte, firme contra clientes lentos e gulosos do próprio computador. Usa
// o roteamento e a leitura de pedidos da httplib, mas atende as conexões por conta própria: a
// httplib 0.11 do Debian divide poucas threads entre todas as conexões, e um cliente ocioso ou
// que pinga um byte por vez segura a sua até os prazos por recv se renovarem para sempre.
// Aqui cada conexão tem a sua thread, até um teto; os prazos de leitura e de escrita
// (set_read_timeout, set_write_timeout) valem para o pedido e para a resposta inteiros, e a
// vida inteira da conexão tem o seu. Com o teto cheio, a conexão ociosa há mais tempo (à
// espera do primeiro pedido ou do próximo) sai para dar lugar à nova: uma enxurrada de
// conexões paradas não segura a página.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "navegador/conexao.hpp"
#include "navegador/soquete.hpp"

class Servidor : public httplib::Server {
  public:
    Servidor(std::size_t teto_conexoes, std::chrono::steady_clock::duration vida_conexao);
    ~Servidor() override;

    // No lugar de listen_after_bind: atende o soquete já ligado até `parar`; volta depois que
    // toda conexão terminou. Falso se o soquete falhou.
    bool atender();
    // De outra linha: para de aceitar; as conexões ociosas ou à espera de bytes saem, o pedido
    // já recebido é atendido (o despachante o recusa, parado) e a resposta em curso é entregue.
    void parar();

    // Chamado por quem responde sem ler o corpo do pedido: a conexão termina depois desta
    // resposta, e o resto do corpo não é lido como se fosse outro pedido.
    static void encerrar_apos_resposta();

  private:
    // Uma conexão aberta, vista pelo aceitador.
    struct Vaga {
        explicit Vaga(socket_t conexao) : fd(conexao), despejo(conexao) {}
        socket_t fd;
        Despejo despejo;
        bool ociosa = true;  // à espera de um pedido: pode ser despejada
        bool despejada = false;
        std::chrono::steady_clock::time_point desde =
            std::chrono::steady_clock::now();  // ociosa desde
    };
    using Vagas = std::list<Vaga>;

    void atender_conexao(Vagas::iterator vaga);
    // Marca a vaga ociosa (ou não); falso quando ela foi despejada.
    bool marcar(Vagas::iterator vaga, bool ociosa);
    // Com o teto cheio, tira a conexão ociosa há mais tempo; falso se não há nenhuma.
    bool despejar_ociosa();
    void parar_com_trava();
    // Junta as linhas das conexões que já terminaram; com `trava_` segura.
    void juntar_terminadas(std::unique_lock<std::mutex>& trava);

    const std::size_t teto_;
    const std::chrono::steady_clock::duration vida_;
    std::mutex trava_;
    std::condition_variable mudou_;
    Aviso parada_;
    std::list<std::thread> linhas_;
    Vagas vagas_;
    std::vector<std::thread::id> terminadas_;
    bool parando_ = false;
};
