#include "navegador/servidor.hpp"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace {

// Se a conexão que esta thread atende termina depois da resposta em curso.
thread_local bool* encerrar_atual = nullptr;

std::chrono::steady_clock::duration duracao(time_t s, time_t us) {
    return std::chrono::seconds(s) + std::chrono::microseconds(us);
}

}  // namespace

void Servidor::encerrar_apos_resposta() {
    if (encerrar_atual) *encerrar_atual = true;
}

Servidor::Servidor(std::size_t teto_conexoes, std::chrono::steady_clock::duration vida_conexao)
    : teto_(teto_conexoes), vida_(vida_conexao) {}

Servidor::~Servidor() = default;

bool Servidor::marcar(Vagas::iterator vaga, bool ociosa) {
    std::lock_guard trava(trava_);
    if (vaga->despejada) return false;
    vaga->ociosa = ociosa;
    if (ociosa) vaga->desde = std::chrono::steady_clock::now();
    return true;
}

bool Servidor::despejar_ociosa() {
    auto alvo = vagas_.end();
    for (auto it = vagas_.begin(); it != vagas_.end(); ++it)
        if (it->ociosa && !it->despejada && (alvo == vagas_.end() || it->desde < alvo->desde))
            alvo = it;
    if (alvo == vagas_.end()) return false;
    // A conexão acorda da espera pelo pedido, vê que foi despejada e fecha.
    alvo->despejada = true;
    alvo->despejo.despejar();
    return true;
}

void Servidor::atender_conexao(Vagas::iterator vaga) {
    const socket_t fd = vaga->fd;
    Conexao conexao(fd, parada_.legivel(), vaga->despejo.legivel(),
                    std::chrono::steady_clock::now() + vida_,
                    duracao(read_timeout_sec_, read_timeout_usec_),
                    duracao(write_timeout_sec_, write_timeout_usec_));
    bool encerrar = false;
    encerrar_atual = &encerrar;
    for (std::size_t n = 1; n <= keep_alive_max_count_ && !encerrar; ++n) {
        bool veio = marcar(vaga, true) &&
                    conexao.proximo_pedido(std::chrono::seconds(keep_alive_timeout_sec_));
        if (!marcar(vaga, false) || !veio) break;
        bool fechada = false;
        if (!process_request(conexao, n == keep_alive_max_count_, fechada,
                             [](httplib::Request&) {}) ||
            fechada)
            break;
    }
    encerrar_atual = nullptr;
    cortar_soquete(fd);
    fechar_soquete(fd);
    std::lock_guard trava(trava_);
    vagas_.erase(vaga);
    terminadas_.push_back(std::this_thread::get_id());
    mudou_.notify_all();
}

void Servidor::juntar_terminadas(std::unique_lock<std::mutex>& trava) {
    std::vector<std::thread> prontas;
    for (auto id : terminadas_) {
        auto it =
            std::ranges::find_if(linhas_, [id](const std::thread& t) { return t.get_id() == id; });
        if (it != linhas_.end()) {
            prontas.push_back(std::move(*it));
            linhas_.erase(it);
        }
    }
    terminadas_.clear();
    trava.unlock();
    for (auto& t : prontas) t.join();
    trava.lock();
}

void Servidor::parar() {
    std::lock_guard trava(trava_);
    parar_com_trava();
}

void Servidor::parar_com_trava() {
    if (parando_) return;
    parando_ = true;
    // O accept volta com erro; as conexões veem a parada no próximo poll.
    encerrar_escuta(svr_sock_);
    parada_.avisar();
    mudou_.notify_all();
}

bool Servidor::atender() {
    // A fila do kernel absorve as rajadas de conexões (a da httplib tem 5 lugares e, cheia,
    // o cliente espera segundos para tentar de novo); o teto de conexões atendidas é nosso.
    bool ok = ::listen(svr_sock_, SOMAXCONN) == 0;
    std::unique_lock trava(trava_);
    while (ok && !parando_) {
        juntar_terminadas(trava);
        // Com o teto cheio, uma ociosa sai; sem nenhuma, o accept espera: as conexões novas
        // ficam na fila do kernel, sem gastar threads nem descritores do processo.
        if (linhas_.size() >= teto_ && terminadas_.empty()) despejar_ociosa();
        mudou_.wait(trava,
                    [&] { return parando_ || linhas_.size() < teto_ || !terminadas_.empty(); });
        if (parando_) break;
        if (linhas_.size() >= teto_) continue;
        trava.unlock();
        socket_t fd;
        const Aceite aceite = aceitar(svr_sock_, fd);
        trava.lock();
        if (aceite != Aceite::ok) {
            if (parando_ || aceite == Aceite::de_novo) continue;
            if (aceite == Aceite::falta_recurso) {
                mudou_.wait_for(trava, std::chrono::milliseconds(10));
                continue;
            }
            ok = false;
            break;
        }
        if (parando_) {
            fechar_soquete(fd);
            break;
        }
        auto vaga = vagas_.end();
        try {
            vaga = vagas_.emplace(vagas_.end(), fd);
            linhas_.emplace_back([this, vaga] { atender_conexao(vaga); });
        } catch (const std::system_error&) {
            // Sem thread ou aviso novos (falta de recurso): a conexão fecha, e o accept espera
            // uma vaga.
            if (vaga != vagas_.end()) vagas_.erase(vaga);
            fechar_soquete(fd);
            mudou_.wait_for(trava, std::chrono::milliseconds(10));
        }
    }
    // Ninguém mais entra; as conexões abertas terminam a resposta em curso e saem.
    parar_com_trava();
    std::list<std::thread> todas;
    todas.swap(linhas_);
    trava.unlock();
    for (auto& t : todas) t.join();
    return ok;
}
