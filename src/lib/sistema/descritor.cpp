#include "lib/sistema/descritor.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

Descritor::~Descritor() {
    if (fd_ >= 0) ::close(fd_);
}

Resultado<void> Descritor::fechar() {
    int r = ::close(std::exchange(fd_, -1));
    if (r != 0 && errno != EINTR) return falha(texto_erro_sistema(errno));
    return {};
}

Resultado<Descritor> abrir_arquivo(const std::filesystem::path& caminho, int flags, mode_t modo) {
    if (caminho.native().find('\0') != std::string::npos) return falha(texto_erro_sistema(EINVAL));
    int fd;
    do {
        fd = ::open(caminho.c_str(), flags | O_CLOEXEC, modo);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return falha(texto_erro_sistema(errno));
    return Descritor(fd);
}

Resultado<void> escrever_tudo(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return falha(texto_erro_sistema(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

Resultado<void> copiar_tudo(int origem, int destino) {
    char bloco[1 << 16];
    while (true) {
        ssize_t n = ::read(origem, bloco, sizeof bloco);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return falha(texto_erro_sistema(errno));
        if (n == 0) return {};
        if (auto r = escrever_tudo(destino, {bloco, static_cast<std::size_t>(n)}); !r) return r;
    }
}
