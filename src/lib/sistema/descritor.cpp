/*
 * Opens files as owned descriptors and moves bytes through them, turning errno codes into failure
 * texts. abrir_arquivo hands out a Descritor, which closes itself unless fechar came first. The
 * copy and write loops take plain numbers and never close them.
 */
#include "lib/sistema/descritor.hpp"

#include <algorithm>
#include <cerrno>

#include "lib/sistema/arquivos_sistema.hpp"
#include "lib/sistema/caminho.hpp"

Descritor::~Descritor() {
    if (fd_ >= 0) fechar_no_sistema(fd_);
}

Resultado<void> Descritor::fechar() {
    if (fd_ < 0) return {};
    // fd_ becomes -1 before the result is known, so the destructor cannot close the same number
    // twice, even after a failure.
    int e = fechar_no_sistema(std::exchange(fd_, -1));
    if (e != 0 && e != EINTR) return falha(texto_erro_sistema(e));
    return {};
}

Resultado<Descritor> abrir_arquivo(const std::filesystem::path& caminho, Abertura abertura,
                                   int modo) {
    if (tem_nulo(caminho)) return falha(texto_erro_sistema(EINVAL));
    int fd = abrir_no_sistema(caminho, abertura, modo);
    if (fd < 0) return falha(texto_erro_sistema(errno));
    return Descritor(fd);
}

Resultado<void> escrever_tudo(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // O write do Windows conta em unsigned int: vai em blocos.
        auto bloco = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1u << 30));
        auto n = escrever_no_sistema(fd, bytes.data(), bloco);
        if (n < 0) {
            if (errno == EINTR) continue;
            return falha(texto_erro_sistema(errno));
        }
        // After a partial write only the rest is tried again: 10 bytes with 4 written leaves 6.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

Resultado<void> copiar_tudo(int origem, int destino, const std::function<bool()>& seguir) {
    char bloco[1 << 16];
    while (true) {
        // Asked before each read, so a block already read is written whole before a stop. What was
        // copied until then stays in destino.
        if (seguir && !seguir()) return falha(texto_erro_sistema(ECANCELED));
        auto n = ler_no_sistema(origem, bloco, sizeof bloco);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return falha(texto_erro_sistema(errno));
        if (n == 0) return {};
        if (auto r = escrever_tudo(destino, {bloco, static_cast<std::size_t>(n)}); !r) return r;
    }
}
