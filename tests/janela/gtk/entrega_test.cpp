// O despachante com a entrega da janela, dirigidos por um laço GLib, sem WebKit: comandos de
// teste que esperam um portão aberto pelo próprio laço mostram que ele segue girando enquanto
// um comando roda, e a ordem dos acontecimentos mostra que nada começa antes da resposta
// anterior.
#include "janela/gtk/entrega.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// O que os comandos de teste (funções livres) e o teste compartilham.
struct Palco {
    std::mutex m;
    std::condition_variable mudou;
    bool lento_comecou = false;
    bool liberado = false;
    // "executou X", "terminou X" e "respondeu X", na ordem em que aconteceram.
    std::vector<std::string> eventos;
    // Linha de execução onde cada chamada rodou e onde cada resposta chegou.
    std::map<std::string, std::thread::id> rodou_em;
    std::map<std::string, std::thread::id> respondeu_em;
    std::map<std::string, std::string> corpos;

    void anotar(const std::string& evento) {
        std::lock_guard lk(m);
        eventos.push_back(evento);
        mudou.notify_all();
    }
    void rodando(const std::string& nome) {
        {
            std::lock_guard lk(m);
            rodou_em[nome] = std::this_thread::get_id();
        }
        anotar("executou " + nome);
    }
    void liberar() {
        std::lock_guard lk(m);
        liberado = true;
        mudou.notify_all();
    }
    template <class Condicao>
    void esperar(Condicao condicao) {
        std::unique_lock lk(m);
        ASSERT_TRUE(mudou.wait_for(lk, 30s, [&] { return condicao(*this); }));
    }
};

std::unique_ptr<Palco> palco;

// Fica até o teste abrir o portão; uma espera longa vira recusa em vez de travar o teste.
Resultado<std::string> lento(AppState&) {
    palco->rodando("lento");
    bool liberado;
    {
        std::unique_lock lk(palco->m);
        palco->lento_comecou = true;
        palco->mudou.notify_all();
        liberado = palco->mudou.wait_for(lk, 30s, [] { return palco->liberado; });
    }
    palco->anotar("terminou lento");
    if (!liberado) return falha("o portão não abriu");
    return std::string("lento");
}

Resultado<std::string> eco(AppState&, std::string texto) {
    palco->rodando("eco");
    return texto;
}

Resultado<std::string> recusa(AppState&) {
    palco->rodando("recusa");
    return falha("Recusado.");
}

// Serviço que responde mais tarde pelo laço, como um diálogo que fecha.
constexpr Servico<SemArgumentos, std::string> servico_depois{"plataforma:depois"};

void depois(const SemArgumentos&, Concluir<std::string> concluir) {
    palco->rodando("plataforma:depois");
    auto* guardado = new Concluir<std::string>(std::move(concluir));
    g_idle_add(
        [](gpointer dados) {
            std::unique_ptr<Concluir<std::string>> c(static_cast<Concluir<std::string>*>(dados));
            (*c)(std::string("depois"));
            return G_SOURCE_REMOVE;
        },
        guardado);
}

class EntregaTeste : public ::testing::Test {
  protected:
    EntregaTeste() {
        registro.livre("lento", &lento, {});
        registro.livre("eco", &eco, {"texto"});
        registro.livre("recusa", &recusa, {});
    }
    void SetUp() override { recomecar(); }
    void TearDown() override {
        fechar();
        palco.reset();
    }

    // Como a janela fecha: a entrega primeiro (nada mais é respondido), depois o despachante.
    void fechar() {
        entrega.reset();
        despachante.reset();
    }

    void recomecar() {
        fechar();
        palco = std::make_unique<Palco>();
        entrega = std::make_unique<EntregaNoLaco>();
        Servicos servicos;
        servicos.atender(servico_depois, std::function(depois));
        despachante = std::make_unique<Despachante>(estado, registro, std::move(servicos),
                                                    entrega->no_laco());
    }

    void enviar(const std::string& nome, Json args = Json::object()) {
        despachante->enviar(nome, std::move(args), entrega->para([nome](std::string corpo) {
            {
                std::lock_guard lk(palco->m);
                palco->respondeu_em[nome] = std::this_thread::get_id();
                palco->corpos[nome] = std::move(corpo);
            }
            palco->anotar("respondeu " + nome);
        }));
    }

    AppState estado{std::filesystem::temp_directory_path(), Banco{}};
    Registro registro;
    std::unique_ptr<EntregaNoLaco> entrega;
    std::unique_ptr<Despachante> despachante;
};

// Conta os giros do laço enquanto o comando lento está preso e só abre o portão depois de
// alguns; termina o laço quando todas as respostas chegaram.
struct Relogio {
    GMainLoop* laco;
    std::size_t esperadas;
    int giros_com_comando_preso = 0;
};

gboolean tique(gpointer dados) {
    auto* r = static_cast<Relogio*>(dados);
    bool abrir, todas;
    {
        std::lock_guard lk(palco->m);
        abrir = palco->lento_comecou && !palco->liberado && ++r->giros_com_comando_preso == 5;
        todas = palco->corpos.size() == r->esperadas;
    }
    if (abrir) palco->liberar();
    if (todas) g_main_loop_quit(r->laco);
    return G_SOURCE_CONTINUE;
}

TEST_F(EntregaTeste, LacoSegueGirandoEnquantoComandoRodaEAsRespostasSaemEmOrdem) {
    struct Caso {
        const char* rotulo;
        const char* corpo;
    };
    const std::vector<Caso> respostas = {
        {"lento", R"({"ok":true,"valor":"lento"})"},
        {"plataforma:depois", R"({"ok":true,"valor":"depois"})"},
        {"eco", R"({"ok":true,"valor":"oi"})"},
        {"recusa", R"({"ok":false,"erro":"Recusado."})"},
        {"nao_existe", R"({"ok":false,"erro":"command nao_existe not found"})"},
    };
    enviar("lento");
    enviar("plataforma:depois");
    enviar("eco", Json{{"texto", "oi"}});
    enviar("recusa");
    enviar("nao_existe");

    GMainLoop* laco = g_main_loop_new(nullptr, FALSE);
    Relogio relogio{laco, respostas.size()};
    guint fonte = g_timeout_add(5, tique, &relogio);
    // Só para não travar se as respostas nunca chegarem.
    guint limite = g_timeout_add_seconds(
        60,
        [](gpointer l) -> gboolean {
            g_main_loop_quit(static_cast<GMainLoop*>(l));
            return G_SOURCE_CONTINUE;
        },
        laco);
    g_main_loop_run(laco);
    g_source_remove(fonte);
    g_source_remove(limite);
    g_main_loop_unref(laco);

    EXPECT_EQ(relogio.giros_com_comando_preso, 5);
    std::lock_guard lk(palco->m);
    // Um por vez, na ordem de chegada, serviços entre comandos inclusive; as respostas saem na
    // mesma ordem. O lento terminou antes de qualquer outro começar.
    auto so = [&](const std::string& prefixo) {
        std::vector<std::string> r;
        for (const auto& e : palco->eventos)
            if (e.rfind(prefixo, 0) == 0) r.push_back(e.substr(prefixo.size()));
        return r;
    };
    EXPECT_EQ(so("executou "),
              (std::vector<std::string>{"lento", "plataforma:depois", "eco", "recusa"}));
    EXPECT_EQ(so("respondeu "), (std::vector<std::string>{"lento", "plataforma:depois", "eco",
                                                          "recusa", "nao_existe"}));
    EXPECT_EQ(palco->eventos[1], "terminou lento");
    const auto principal = std::this_thread::get_id();
    for (const auto& c : respostas) {
        SCOPED_TRACE(c.rotulo);
        EXPECT_EQ(palco->corpos[c.rotulo], c.corpo);
        EXPECT_EQ(palco->respondeu_em[c.rotulo], principal);
    }
    EXPECT_EQ(palco->rodou_em["plataforma:depois"], principal);
    const auto comandos = palco->rodou_em["lento"];
    EXPECT_NE(comandos, principal);
    EXPECT_EQ(palco->rodou_em["eco"], comandos);
    EXPECT_EQ(palco->rodou_em["recusa"], comandos);
}

// Fechar a janela com um comando em andamento: ele termina, a parada espera por ele, o que
// ainda esperava não roda, e nada é respondido, nem depois que o laço volta a girar.
TEST_F(EntregaTeste, FecharEsperaOComandoEmAndamentoENaoRespondeMais) {
    struct Caso {
        const char* quando;
        // A resposta do comando já espera o laço quando a janela fecha; senão o comando ainda
        // está preso.
        bool resposta_pronta;
    };
    for (const Caso& caso :
         {Caso{"com o comando preso", false}, Caso{"com a resposta à espera do laço", true}}) {
        SCOPED_TRACE(caso.quando);
        recomecar();
        enviar("lento");
        enviar("eco", Json{{"texto", "oi"}});
        enviar("plataforma:depois");
        palco->esperar([](Palco& p) { return p.lento_comecou; });

        if (caso.resposta_pronta) {
            palco->liberar();
            while (!g_main_context_pending(nullptr)) std::this_thread::yield();
            fechar();
        } else {
            std::promise<void> fechou;
            std::thread fechador([&] {
                fechar();
                fechou.set_value();
            });
            // Correta, a parada nunca volta com o comando preso; a espera é só o quanto se
            // olha.
            EXPECT_EQ(fechou.get_future().wait_for(200ms), std::future_status::timeout);
            palco->liberar();
            fechador.join();
        }
        while (g_main_context_iteration(nullptr, FALSE)) {
        }

        std::lock_guard lk(palco->m);
        // Com a resposta à espera do laço, a linha dos comandos já pode ter seguido para o eco;
        // o serviço, que roda no laço, não abre mais.
        auto eventos = palco->eventos;
        if (caso.resposta_pronta && eventos.size() == 3 && eventos.back() == "executou eco")
            eventos.pop_back();
        EXPECT_EQ(eventos, (std::vector<std::string>{"executou lento", "terminou lento"}));
        EXPECT_TRUE(palco->corpos.empty());
    }
}

}  // namespace
