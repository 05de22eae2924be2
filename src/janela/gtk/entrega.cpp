/*
 * Moves work from whichever thread calls onto the GLib context that was the thread default when
 * the object was built. `para` and `no_laco` return closures that share `Laco`, so these may
 * outlive the `EntregaNoLaco`. Tasks they queue after that still reach the context, but find
 * `aberta` false and do nothing.
 */
#include "janela/gtk/entrega.hpp"

#include <atomic>

#include "despacho/envelope.hpp"

struct EntregaNoLaco::Laco {
    GMainContext* contexto = g_main_context_ref_thread_default();
    // Lida no laço; quem fecha pode ser outra linha.
    std::atomic<bool> aberta = true;

    ~Laco() { g_main_context_unref(contexto); }

    static void rodar(const std::shared_ptr<Laco>& laco, std::function<void()> f) {
        struct Tarefa {
            std::shared_ptr<Laco> laco;
            std::function<void()> f;
        };
        // Sempre por uma fonte do laço, nunca na hora: g_main_context_invoke rodaria na linha
        // de quem chama quando o laço está parado.
        GSource* fonte = g_idle_source_new();
        // Idle sources start at a lower priority; this puts the tasks level with ordinary events.
        g_source_set_priority(fonte, G_PRIORITY_DEFAULT);
        g_source_set_callback(
            fonte,
            [](gpointer dados) -> gboolean {
                auto* t = static_cast<Tarefa*>(dados);
                // Checked when the task runs, not when it is queued, so tasks already waiting at
                // closing time are dropped too.
                if (t->laco->aberta) t->f();
                return G_SOURCE_REMOVE;
            },
            new Tarefa{laco, std::move(f)}, [](gpointer dados) { delete static_cast<Tarefa*>(dados); });
        g_source_attach(fonte, laco->contexto);
        // The context keeps its own reference to the attached source.
        g_source_unref(fonte);
    }
};

EntregaNoLaco::EntregaNoLaco() : laco_(std::make_shared<Laco>()) {}

EntregaNoLaco::~EntregaNoLaco() {
    laco_->aberta = false;
}

Despachante::Entregar EntregaNoLaco::para(std::function<void(std::string)> responder) const {
    return [laco = laco_, responder = std::move(responder)](Resposta r) {
        // The text is built on the calling thread; only `responder` waits for the loop.
        Laco::rodar(laco, [responder, corpo = corpo_janela(std::move(r))] { responder(corpo); });
    };
}

Despachante::NoLaco EntregaNoLaco::no_laco() const {
    return [laco = laco_](std::function<void()> f) { Laco::rodar(laco, std::move(f)); };
}
