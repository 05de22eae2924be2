// Windows (Winsock). A compilação escolhe este arquivo no Windows.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <climits>
#include <system_error>

#include "navegador/soquete.hpp"

namespace {

// Winsock takes lengths as int. A larger n is cut to INT_MAX, so the call moves only part of the
// buffer and the returned count says how much.
int tamanho(std::size_t n) {
    return n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

// Um soquete não passa para os processos que o programa abre (o navegador).
void sem_heranca(socket_t s) {
    ::SetHandleInformation(reinterpret_cast<HANDLE>(s), HANDLE_FLAG_INHERIT, 0);
}

}  // namespace

void fechar_soquete(socket_t s) {
    ::closesocket(s);
}

void encerrar_escuta(std::atomic<socket_t>& escuta) {
    // Reading the socket and leaving INVALID_SOCKET behind is one atomic step, so when two threads
    // call this together only one gets the real value and closes it.
    socket_t s = escuta.exchange(INVALID_SOCKET);
    if (s != INVALID_SOCKET) ::closesocket(s);
}

void cortar_soquete(socket_t s) {
    ::shutdown(s, SD_BOTH);
}

bool esperar_soquete(socket_t s, bool escrita, std::span<const socket_t> avisos,
                     int milissegundos) {
    WSAPOLLFD p[3] = {{s, static_cast<short>(escrita ? POLLOUT : POLLIN), 0}, {}, {}};
    const std::size_t n = 1 + std::min<std::size_t>(avisos.size(), 2);
    for (std::size_t i = 1; i < n; ++i) p[i] = {avisos[i - 1], POLLIN, 0};
    // Timeout (0) and failure (-1) both give false. So does an aviso that fires alone, because the
    // first slot's revents stays 0.
    return ::WSAPoll(p, static_cast<ULONG>(n), milissegundos) > 0 && p[0].revents != 0;
}

long receber(socket_t s, char* destino, std::size_t n) {
    return ::recv(s, destino, tamanho(n), 0);
}

long enviar(socket_t s, const char* origem, std::size_t n) {
    return ::send(s, origem, tamanho(n), 0);
}

Aceite aceitar(socket_t servidor, socket_t& conexao) {
    conexao = ::accept(servidor, nullptr, nullptr);
    // SOCKET is unsigned on Windows, so a `< 0` test would never be true; the comparison has to be
    // with INVALID_SOCKET.
    if (conexao == INVALID_SOCKET) {
        switch (::WSAGetLastError()) {
            // These concern one attempt or one client that gave up before being accepted; the
            // listening socket still works.
            case WSAEINTR:
            case WSAECONNRESET:
            case WSAEWOULDBLOCK:
                return Aceite::de_novo;
            case WSAEMFILE:
            case WSAENOBUFS:
                return Aceite::falta_recurso;
            default:
                return Aceite::falha;
        }
    }
    sem_heranca(conexao);
    BOOL sem_atraso = TRUE;
    ::setsockopt(conexao, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&sem_atraso),
                 sizeof sem_atraso);
    return Aceite::ok;
}

// Sem socketpair: dois soquetes UDP no 127.0.0.1, o de leitura conectado ao de escrita, para
// que só datagramas dele (e não de outro programa da máquina) o acordem.
Aviso::Aviso() {
    // When a constructor throws, its destructor does not run, so the sockets already open are
    // closed here. The error code is saved first because closesocket may replace it.
    auto falhar = [this] {
        int e = ::WSAGetLastError();
        if (ler_ != INVALID_SOCKET) ::closesocket(ler_);
        if (escrever_ != INVALID_SOCKET) ::closesocket(escrever_);
        throw std::system_error(e, std::system_category());
    };
    ler_ = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    escrever_ = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (ler_ == INVALID_SOCKET || escrever_ == INVALID_SOCKET) falhar();
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0, left by the zero initialisation, makes the system choose a free port for each
    // socket.
    sockaddr_in a = local, b = local;
    int n = sizeof a;
    // The order matters: bind gives each socket its port, getsockname reads it back into `a` and
    // `b`, and only then can each connect to the other. The `||` stops at the first failure,
    // before another call changes the error code. getsockname writes to `n`, which is why it is
    // reset before the second use.
    if (::bind(ler_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::bind(escrever_, reinterpret_cast<sockaddr*>(&b), sizeof b) != 0 ||
        ::getsockname(ler_, reinterpret_cast<sockaddr*>(&a), &n) != 0 ||
        (n = sizeof b, ::getsockname(escrever_, reinterpret_cast<sockaddr*>(&b), &n)) != 0 ||
        ::connect(ler_, reinterpret_cast<sockaddr*>(&b), sizeof b) != 0 ||
        ::connect(escrever_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
        falhar();
    sem_heranca(ler_);
    sem_heranca(escrever_);
}

Aviso::~Aviso() {
    ::closesocket(ler_);
    ::closesocket(escrever_);
}

void Aviso::avisar() {
    ::send(escrever_, "p", 1, 0);
}

// Each connection costs two more sockets here, and building the Aviso throws std::system_error if
// they cannot be created.
Despejo::Despejo(socket_t conexao) : conexao_(conexao), aviso_(std::make_unique<Aviso>()) {}

socket_t Despejo::legivel() const {
    return aviso_->legivel();
}

void Despejo::despejar() {
    // When only the aviso is ready, esperar_soquete returns false, unlike on Linux, where the
    // shutdown makes the connection itself ready and the result is true.
    aviso_->avisar();
    cortar_soquete(conexao_);
}
