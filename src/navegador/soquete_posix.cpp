// POSIX (Linux). A compilação escolhe este arquivo no Linux.
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "navegador/soquete.hpp"

// On Linux a socket is an ordinary file descriptor, so plain close is enough.
void fechar_soquete(socket_t s) {
    ::close(s);
}

// The atomic is only read here: the descriptor stays open and keeps its number, so it still has to
// be closed after this call.
void encerrar_escuta(std::atomic<socket_t>& escuta) {
    ::shutdown(escuta.load(), SHUT_RDWR);
}

void cortar_soquete(socket_t s) {
    ::shutdown(s, SHUT_RDWR);
}

bool esperar_soquete(socket_t s, bool escrita, std::span<const socket_t> avisos,
                     int milissegundos) {
    pollfd p[3] = {{s, static_cast<short>(escrita ? POLLOUT : POLLIN), 0}, {}, {}};
    // Slot 0 is for `s`, so one aviso gives n = 2 and three give n = 3, the third being ignored.
    const std::size_t n = 1 + std::min<std::size_t>(avisos.size(), 2);
    for (std::size_t i = 1; i < n; ++i) p[i] = {avisos[i - 1], POLLIN, 0};
    int r;
    do r = ::poll(p, static_cast<nfds_t>(n), milissegundos);
    while (r < 0 && errno == EINTR);
    // A positive count may come from an aviso alone, so the answer rests on slot 0. POLLERR and
    // POLLHUP on `s` also count as ready, and the next recv or send then reports the condition.
    return r > 0 && p[0].revents != 0;
}

long receber(socket_t s, char* destino, std::size_t n) {
    ssize_t r;
    do r = ::recv(s, destino, n, 0);
    while (r < 0 && errno == EINTR);
    return r;
}

long enviar(socket_t s, const char* origem, std::size_t n) {
    ssize_t r;
    do r = ::send(s, origem, n, MSG_NOSIGNAL);
    while (r < 0 && errno == EINTR);
    return r;
}

Aceite aceitar(socket_t servidor, socket_t& conexao) {
    // The flag is set in the same call that creates the descriptor, leaving no instant in which
    // another thread could start a process that inherits it.
    conexao = ::accept4(servidor, nullptr, nullptr, SOCK_CLOEXEC);
    if (conexao < 0) {
        switch (errno) {
            case EINTR:
            case ECONNABORTED:
                return Aceite::de_novo;
            // Kept apart from de_novo because the shortage outlasts the call: retrying at once
            // would most likely fail the same way.
            case EMFILE:
            case ENFILE:
            case ENOBUFS:
            case ENOMEM:
                return Aceite::falta_recurso;
            default:
                return Aceite::falha;
        }
    }
    int sem_atraso = 1;
    ::setsockopt(conexao, IPPROTO_TCP, TCP_NODELAY, &sem_atraso, sizeof sem_atraso);
    return Aceite::ok;
}

Aviso::Aviso() {
    int par[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, par) != 0)
        throw std::system_error(errno, std::system_category());
    ler_ = par[0];
    escrever_ = par[1];
}

Aviso::~Aviso() {
    ::close(ler_);
    ::close(escrever_);
}

void Aviso::avisar() {
    (void)!::send(escrever_, "p", 1, MSG_NOSIGNAL);
}

Despejo::Despejo(socket_t conexao) : conexao_(conexao) {}

socket_t Despejo::legivel() const {
    return INVALID_SOCKET;
}

void Despejo::despejar() {
    // Only shuts down, without closing: the descriptor number stays taken while the connection's
    // thread may still be using it.
    cortar_soquete(conexao_);
}
