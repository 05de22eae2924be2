#include "navegador/servidor.hpp"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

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

void Servidor::atender_conexao(int fd) {
    Conexao conexao(fd, duracao(read_timeout_sec_, read_timeout_usec_),
                    duracao(write_timeout_sec_, write_timeout_usec_));
    bool encerrar = false;
    encerrar_atual = &encerrar;
    for (std::size_t n = 1; n <= keep_alive_max_count_ && !encerrar; ++n) {
        if (!conexao.proximo_pedido(std::chrono::seconds(keep_alive_timeout_sec_))) break;
        bool fechada = false;
        if (!process_request(conexao, n == keep_alive_max_count_, fechada,
                             [](httplib::Request&) {}) ||
            fechada)
            break;
    }
    encerrar_atual = nullptr;
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

bool Servidor::atender() {
    // A fila do kernel absorve as rajadas de conexões (a da httplib tem 5 lugares e, cheia,
    // o cliente espera segundos para tentar de novo); o teto de conexões atendidas é nosso.
    if (::listen(svr_sock_, SOMAXCONN) != 0) return false;
    while (true) {
        {
            // Com o teto cheio o accept espera: as conexões novas ficam na fila do kernel, sem
            // gastar threads nem descritores do processo.
            std::unique_lock trava(trava_);
            mudou_.wait(trava, [&] { return ativas_ < teto_; });
        }
        int fd = ::accept4(svr_sock_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            return false;
        }
        {
            std::lock_guard trava(trava_);
            ++ativas_;
        }
        auto atender_e_sair = [this, fd] {
            atender_conexao(fd);
            std::lock_guard trava(trava_);
            --ativas_;
            mudou_.notify_all();
        };
        try {
            std::thread(atender_e_sair).detach();
        } catch (const std::system_error&) {
            // Sem thread nova (falta de recurso): atende aqui mesmo, e o accept espera.
            atender_e_sair();
        }
    }
}
