// Linux: O_TMPFILE e linkat pelo /proc/self/fd. A compilação escolhe este arquivo no Linux.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "lib/sistema/arquivo_sem_nome.hpp"
#include "lib/sistema/caminho.hpp"

Resultado<std::optional<Descritor>> abrir_sem_nome(const std::filesystem::path& pasta) {
    if (tem_nulo(pasta)) return falha(texto_erro_sistema(EINVAL));
    int fd;
    do {
        fd = ::open(pasta.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) return Descritor(fd);
    // Sistema de arquivos sem O_TMPFILE (FAT, exFAT, alguns de rede), ou núcleo antigo
    // que lê a opção como O_DIRECTORY.
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return std::nullopt;
    return falha(texto_erro_sistema(errno));
}

int dar_nome(int fd, const std::filesystem::path& caminho) {
    if (tem_nulo(caminho)) return EINVAL;
    // Sem privilégios, só o link simbólico do /proc leva ao arquivo sem nome.
    std::string proprio = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, proprio.c_str(), AT_FDCWD, caminho.c_str(), AT_SYMLINK_FOLLOW) != 0)
        return errno;
    return 0;
}
