#pragma once
// O despachante: a única porta dos pedidos da página, venham da janela ou da ponte. Comandos e
// serviços de plataforma entram numa fila e são atendidos um por vez, na ordem de chegada, numa
// linha de execução própria; um serviço (um diálogo aberto) segura os seguintes até responder.
// Na parada, o que esperava é recusado e o que está em andamento tem um prazo curto para
// terminar; passado ele, o comando é interrompido, desfeito por inteiro e recusado.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "despacho/servicos.hpp"
#include "lib/contrato/registro.hpp"

class Despachante {
  public:
    // Recebe a resposta de um pedido, uma vez, na linha dos comandos (ou em quem chamou, quando
    // o pedido é recusado por estar fechando).
    using Entregar = std::function<void(Resposta)>;
    // Onde um serviço roda (o laço da janela, dono dos diálogos); sem isso, na linha dos
    // comandos.
    using NoLaco = std::function<void(std::function<void()>)>;

    Despachante(AppState& estado, const Registro& registro, Servicos servicos, NoLaco no_laco = {});
    ~Despachante();
    Despachante(const Despachante&) = delete;
    Despachante& operator=(const Despachante&) = delete;

    // `args` que não é um objeto (corpo que não se leu) é recusado depois do nome.
    void enviar(std::string nome, Json args, Entregar entregar);
    // Envia e espera a resposta: para quem já tem a sua linha (cada conexão da ponte).
    Resposta executar(std::string nome, Json args);
    // Para de aceitar, recusa o que esperava, espera o que está em andamento (interrompido
    // depois do prazo) e junta a linha dos comandos. Chamar de novo não faz nada.
    void parar();

  private:
    struct Pedido {
        std::string nome;
        Json args;
        Entregar entregar;
    };
    // Resposta de um serviço, que chega de outra linha (o laço da janela).
    struct Espera {
        std::mutex m;
        std::condition_variable chegou;
        std::optional<Resposta> resposta;
        bool abandonada = false;
    };

    void trabalhar();
    // Com `m_` seguro: espera o pedido em andamento, interrompendo-o depois do prazo.
    void esperar_em_andamento(std::unique_lock<std::mutex>& lk);
    Resposta atender(Pedido& p);
    Resposta atender_servico(Pedido& p);

    AppState& estado_;
    const Registro& registro_;
    // Dividida com os serviços postos no laço, que podem rodar depois de quem os pôs.
    const std::shared_ptr<const Servicos> servicos_;
    const NoLaco no_laco_;

    std::mutex parada_;
    std::mutex m_;
    std::condition_variable chegou_;
    std::condition_variable atendido_;
    std::deque<Pedido> fila_;
    std::shared_ptr<Espera> espera_;  // o serviço em andamento
    bool parando_ = false;
    bool atendendo_ = false;
    bool interrompido_ = false;

    // Por último: a linha começa quando o resto já existe.
    std::thread trabalhador_;
};
