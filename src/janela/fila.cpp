/*
 * Runs the page's messages one at a time across two threads: the one with the event loop and a
 * worker. enviar queues, seguir takes the next message when none is in progress, and iniciar
 * answers a malformed one, starts a service on the loop or hands a command to the worker. The
 * worker leaves its encoded answer in resposta_ and attaches a source whose callback brings it
 * back to the loop. The paths meet in terminar, which responds and moves the queue on.
 */
#include "janela/fila.hpp"

#include <utility>

namespace {

// O valor chega já em texto JSON.
std::string codificar(Resultado<std::string> r) {
    if (!r) return texto_json({{"ok", false}, {"erro", std::move(r.error().texto)}});
    return R"({"ok":true,"valor":)" + *r + "}";
}

std::string codificar_servico(Resultado<Json> r) {
    if (!r) return codificar(std::unexpected(std::move(r.error())));
    return codificar(texto_json(*r));
}

Resultado<std::string> executar_comando(AppState& estado, const Registro& registro,
                                        const Chamada& chamada) {
    Resposta r = registro.executar(estado, chamada.nome, chamada.args);
    if (r.situacao == Resposta::Situacao::ok) return std::move(r.texto);
    return falha(std::move(r.texto));
}

}  // namespace

FilaChamadas::FilaChamadas(AppState& estado, const Registro& registro, Servicos servicos)
    : estado_(estado),
      registro_(registro),
      servicos_(std::move(servicos)),
      laco_(g_main_context_ref_thread_default()) {
    trabalhador_ = std::thread([this] { trabalhar(); });
}

FilaChamadas::~FilaChamadas() {
    {
        std::lock_guard lk(m_);
        parar_ = true;
    }
    acordar_.notify_one();
    trabalhador_.join();
    // Uma resposta que ainda esperava o laço não sai mais: quem a ouviria já se foi.
    if (entrega_) {
        // The worker has been joined, so no lock is needed; destroying the source keeps its
        // callback from running on a dead queue.
        g_source_destroy(entrega_);
        g_source_unref(entrega_);
    }
    g_main_context_unref(laco_);
}

void FilaChamadas::enviar(Resultado<Chamada> chamada, Responder responder) {
    espera_.push_back({std::move(chamada), std::move(responder)});
    seguir();
}

void FilaChamadas::seguir() {
    // Quem conclui na hora volta aqui por dentro do laço; o laço é que segue.
    if (no_laco_) return;
    no_laco_ = true;
    while (!ocupada_ && !espera_.empty()) {
        Pendente p = std::move(espera_.front());
        espera_.pop_front();
        // Set before iniciar, which may finish inside the call: terminar would clear the flag
        // first, and setting it afterwards would block the queue for good.
        ocupada_ = true;
        iniciar(std::move(p));
    }
    no_laco_ = false;
}

void FilaChamadas::iniciar(Pendente p) {
    if (!p.chamada)
        return terminar(std::move(p.responder), codificar(std::unexpected(p.chamada.error())));
    if (auto s = servicos_.find(p.chamada->nome); s != servicos_.end()) {
        return s->second(p.chamada->args,
                         [this, responder = std::move(p.responder)](Resultado<Json> r) {
                             terminar(responder, codificar_servico(std::move(r)));
                         });
    }
    // The responder stays on the loop's side; one slot is enough because ocupada_ holds back the
    // next command.
    comando_em_andamento_ = std::move(p.responder);
    {
        std::lock_guard lk(m_);
        trabalho_ = std::move(*p.chamada);
    }
    acordar_.notify_one();
}

void FilaChamadas::terminar(Responder responder, std::string corpo) {
    responder(std::move(corpo));
    ocupada_ = false;
    seguir();
}

void FilaChamadas::trabalhar() {
    std::unique_lock lk(m_);
    for (;;) {
        acordar_.wait(lk, [this] { return parar_ || trabalho_; });
        // Work already handed over runs even when stopping; the thread leaves on the next turn,
        // with nothing left to do.
        if (!trabalho_) return;
        Chamada chamada = std::move(*trabalho_);
        trabalho_.reset();
        // Unlocked while the command runs, so that a slow one does not block the loop on m_.
        lk.unlock();
        std::string corpo = codificar(executar_comando(estado_, registro_, chamada));
        lk.lock();
        resposta_ = std::move(corpo);
        entrega_ = g_idle_source_new();
        // Idle sources start at a lower priority, where the answer would wait behind other loop
        // work.
        g_source_set_priority(entrega_, G_PRIORITY_DEFAULT);
        g_source_set_callback(entrega_, entregar, this, nullptr);
        g_source_attach(entrega_, laco_);
    }
}

gboolean FilaChamadas::entregar(gpointer dados) {
    auto* fila = static_cast<FilaChamadas*>(dados);
    std::string corpo;
    {
        std::lock_guard lk(fila->m_);
        corpo = std::move(*fila->resposta_);
        fila->resposta_.reset();
        g_source_unref(std::exchange(fila->entrega_, nullptr));
    }
    // Called with m_ released: terminar may start the next command, and iniciar locks m_ again.
    fila->terminar(std::exchange(fila->comando_em_andamento_, nullptr), std::move(corpo));
    return G_SOURCE_REMOVE;
}
