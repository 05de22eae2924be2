#include "despacho/despachante.hpp"

#include <chrono>
#include <future>

#include "despacho/comando.hpp"
#include "despacho/envelope.hpp"
#include "lib/sqlite/interrupcao.hpp"

namespace {

using namespace std::chrono_literals;

// O que a parada espera do comando em andamento antes de interrompê-lo: um comando comum acaba
// bem antes; um longo (uma importação, uma restauração) é desfeito e o programa fecha em
// segundos.
constexpr auto prazo_na_parada = 2s;
// A interrupção do SQLite só vale para a instrução que está rodando: ela se repete até o
// comando acabar.
constexpr auto repetir_interrupcao = 20ms;

Resposta encerrando() {
    return {Resposta::Situacao::encerrando, mensagem_encerrando};
}

}  // namespace

Despachante::Despachante(AppState& estado, const Registro& registro, Servicos servicos,
                         NoLaco no_laco)
    : estado_(estado),
      registro_(registro),
      servicos_(std::make_shared<const Servicos>(std::move(servicos))),
      no_laco_(std::move(no_laco)),
      trabalhador_([this] { trabalhar(); }) {}

Despachante::~Despachante() {
    parar();
}

void Despachante::enviar(std::string nome, Json args, Entregar entregar) {
    {
        std::lock_guard lk(m_);
        if (!parando_) {
            fila_.push_back({std::move(nome), std::move(args), std::move(entregar)});
            chegou_.notify_one();
            return;
        }
    }
    entregar(encerrando());
}

Resposta Despachante::executar(std::string nome, Json args) {
    std::promise<Resposta> resposta;
    auto futura = resposta.get_future();
    enviar(std::move(nome), std::move(args),
           [&resposta](Resposta r) { resposta.set_value(std::move(r)); });
    return futura.get();
}

void Despachante::parar() {
    // Duas linhas podem pedir a parada juntas (o sinal e quem esperava o servidor): a segunda
    // espera a primeira terminar.
    std::lock_guard parada(parada_);
    std::deque<Pedido> recusados;
    {
        std::lock_guard lk(m_);
        parando_ = true;
        recusados.swap(fila_);
        if (espera_) {
            std::lock_guard le(espera_->m);
            espera_->abandonada = true;
            espera_->chegou.notify_all();
        }
    }
    chegou_.notify_all();
    for (auto& p : recusados) p.entregar(encerrando());
    {
        std::unique_lock lk(m_);
        esperar_em_andamento(lk);
    }
    if (trabalhador_.joinable()) trabalhador_.join();
}

void Despachante::esperar_em_andamento(std::unique_lock<std::mutex>& lk) {
    if (atendido_.wait_for(lk, prazo_na_parada, [this] { return !atendendo_; })) return;
    interrompido_ = true;
    do {
        interromper_conexoes();
    } while (!atendido_.wait_for(lk, repetir_interrupcao, [this] { return !atendendo_; }));
}

void Despachante::trabalhar() {
    std::unique_lock lk(m_);
    for (;;) {
        chegou_.wait(lk, [this] { return parando_ || !fila_.empty(); });
        if (parando_) return;
        Pedido p = std::move(fila_.front());
        fila_.pop_front();
        atendendo_ = true;
        lk.unlock();
        Resposta r = atender(p);
        lk.lock();
        // Interrompido, o comando falha com o texto do SQLite; nada dele ficou gravado.
        if (interrompido_ && r.situacao != Resposta::Situacao::ok) r = encerrando();
        atendendo_ = false;
        atendido_.notify_all();
        lk.unlock();
        p.entregar(std::move(r));
        lk.lock();
    }
}

Resposta Despachante::atender(Pedido& p) {
    if (servicos_->contem(p.nome)) return atender_servico(p);
    return executar_comando(estado_, registro_, p.nome, p.args);
}

Resposta Despachante::atender_servico(Pedido& p) {
    auto espera = std::make_shared<Espera>();
    {
        std::lock_guard lk(m_);
        if (parando_) return encerrando();
        espera_ = espera;
    }
    auto fazer = [servicos = servicos_, espera, nome = p.nome, args = std::move(p.args)] {
        servicos->fazer(nome, args, [espera](Resposta r) {
            std::lock_guard lk(espera->m);
            espera->resposta = std::move(r);
            espera->chegou.notify_all();
        });
    };
    if (no_laco_)
        no_laco_(std::move(fazer));
    else
        fazer();
    std::unique_lock le(espera->m);
    espera->chegou.wait(le, [&] { return espera->resposta || espera->abandonada; });
    Resposta r = espera->resposta ? std::move(*espera->resposta) : encerrando();
    le.unlock();
    std::lock_guard lk(m_);
    espera_.reset();
    return r;
}
