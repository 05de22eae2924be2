#pragma once
// Fila das mensagens da página: comandos do registro e serviços de plataforma, um por vez, na
// ordem de chegada; a próxima só começa depois que a anterior respondeu. Os comandos rodam numa
// linha de execução própria, para que um comando lento (uma consulta, o hash da senha, um
// backup) não congele a janela; os serviços (diálogos) e as respostas ficam no laço de eventos
// de quem criou a fila.
#include <glib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "janela/servicos.hpp"
#include "lib/registro.hpp"

// Uma mensagem da página: o nome do comando ou serviço e o objeto de argumentos.
struct Chamada {
    std::string nome;
    Json args;
};

// Recebe o texto JSON da resposta: {"ok":true,"valor":...} ou {"ok":false,"erro":"..."}.
using Responder = std::function<void(std::string)>;

class FilaChamadas {
  public:
    // Responde no contexto de laço padrão da linha que cria a fila.
    FilaChamadas(AppState& estado, const Registro& registro, Servicos servicos);
    // Um comando já entregue à linha dos comandos termina, mas ninguém mais é respondido.
    ~FilaChamadas();
    FilaChamadas(const FilaChamadas&) = delete;
    FilaChamadas& operator=(const FilaChamadas&) = delete;

    // Uma mensagem malformada chega como falha e é respondida na sua vez.
    void enviar(Resultado<Chamada> chamada, Responder responder);

  private:
    struct Pendente {
        Resultado<Chamada> chamada;
        Responder responder;
    };

    void seguir();
    void iniciar(Pendente p);
    void terminar(Responder responder, std::string corpo);
    void trabalhar();
    static gboolean entregar(gpointer fila);

    AppState& estado_;
    const Registro& registro_;
    Servicos servicos_;
    GMainContext* laco_;

    // Só no laço de eventos.
    std::deque<Pendente> espera_;
    Responder comando_em_andamento_;
    // Uma mensagem em andamento (um comando, um diálogo aberto) segura as seguintes.
    bool ocupada_ = false;
    bool no_laco_ = false;

    // Passagem entre o laço e a linha dos comandos.
    std::mutex m_;
    std::condition_variable acordar_;
    std::optional<Chamada> trabalho_;
    std::optional<std::string> resposta_;
    GSource* entrega_ = nullptr;
    bool parar_ = false;

    // Por último: a linha começa quando o resto já existe.
    std::thread trabalhador_;
};
