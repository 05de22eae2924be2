// POSIX: SIGTERM e SIGINT. A compilação escolhe este arquivo no Linux.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "despacho/parada.hpp"

namespace {

// O tratador só pode usar o que é seguro num sinal: um contador atômico, write e _exit.
int canal[2] = {-1, -1};
std::atomic<int> sinais{0};
struct sigaction antes_term, antes_int;

constexpr char pedido_parar = 'p';
constexpr char pedido_fim = 'f';

void ao_sinal(int sinal) {
    // The count before this signal decides: 0 goes on to wake the thread, 1 or more exits at once,
    // with status 143 for SIGTERM (15) and 130 for SIGINT (2).
    if (sinais.fetch_add(1) > 0) ::_exit(128 + sinal);
    // write may change errno, and the interrupted code could be about to read it.
    int salvo = errno;
    (void)!::write(canal[1], &pedido_parar, 1);
    errno = salvo;
}

}  // namespace

void SinaisParada::pedido_do_sistema() {
    parar_();
}

SinaisParada::SinaisParada(std::function<void()> parar) : parar_(std::move(parar)) {
    sinais = 0;
    (void)!::pipe2(canal, O_CLOEXEC);
    vigia_ = std::thread([this] {
        char c;
        for (;;) {
            ssize_t n = ::read(canal[0], &c, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0 || c == pedido_fim) return;
            pedido_do_sistema();
        }
    });
    struct sigaction acao {};
    acao.sa_handler = ao_sinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    // The handlers go in last, so that a first signal finds the pipe and its reader in place.
    sigaction(SIGTERM, &acao, &antes_term);
    sigaction(SIGINT, &acao, &antes_int);
}

void SinaisParada::parada_em_curso() {
    // Counts as a first signal but writes nothing, so parar_ is not called from here.
    sinais.fetch_add(1);
}

SinaisParada::~SinaisParada() {
    sigaction(SIGTERM, &antes_term, nullptr);
    sigaction(SIGINT, &antes_int, nullptr);
    (void)!::write(canal[1], &pedido_fim, 1);
    // Also waits for a parar_ still running, since the end byte is read after it.
    vigia_.join();
    ::close(canal[0]);
    ::close(canal[1]);
    canal[0] = canal[1] = -1;
}
