// POSIX (Linux). A compilação escolhe este arquivo no Linux.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "lib/sistema/arquivos_sistema.hpp"

std::filesystem::path caminho_no_sistema(const std::filesystem::path& caminho) {
    return caminho;
}

namespace {

int bandeiras(Abertura abertura) {
    switch (abertura) {
        case Abertura::ler:
            return O_RDONLY;
        case Abertura::ler_criando:
            return O_RDONLY | O_CREAT;
        case Abertura::novo_para_escrever:
            // O_EXCL makes the open fail with EEXIST when the name is taken, even by a symbolic
            // link, so creating never overwrites.
            return O_WRONLY | O_CREAT | O_EXCL;
        case Abertura::novo_para_ler_e_escrever:
            return O_RDWR | O_CREAT | O_EXCL;
    }
    // Reached only by a value outside the enumerators, since each listed case returns above.
    return O_RDONLY;
}

// Retries when a signal interrupts the open. modo counts only when flags has O_CREAT; the folder
// opened in trocar_pelo_nome passes 0.
int abrir_com(const std::filesystem::path& caminho, int flags, int modo) {
    int fd;
    do {
        fd = ::open(caminho.c_str(), flags | O_CLOEXEC, static_cast<mode_t>(modo));
    } while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

int abrir_no_sistema(const std::filesystem::path& caminho, Abertura abertura, int modo) {
    return abrir_com(caminho, bandeiras(abertura), modo);
}

int fechar_no_sistema(int fd) {
    // Not retried on EINTR: Linux has already released the number, and a second close could hit a
    // file opened meanwhile.
    return ::close(fd) == 0 ? 0 : errno;
}

long ler_no_sistema(int fd, char* destino, unsigned n) {
    // May return fewer bytes than n, and 0 at the end of the file; copiar_tudo loops for that
    // reason.
    return ::read(fd, destino, n);
}

long escrever_no_sistema(int fd, const char* origem, unsigned n) {
    return ::write(fd, origem, n);
}

std::string caminho_para_uri(const std::string& texto) {
    return texto;
}

int gravar_no_disco(int fd) {
    return ::fsync(fd) == 0 ? 0 : errno;
}

int trocar_pelo_nome(const std::filesystem::path& origem, const std::filesystem::path& destino) {
    // rename swaps the name in one step, but only within one file system; across two it fails with
    // EXDEV.
    if (std::rename(origem.c_str(), destino.c_str()) != 0) return errno;
    // Grava também o nome novo; nem todo sistema de arquivos aceita fsync numa pasta.
    int pasta = abrir_com(destino.parent_path(), O_RDONLY | O_DIRECTORY, 0);
    // Failures here are not reported: the rename has already happened, and an error would suggest
    // the destination was left as it was.
    if (pasta >= 0) {
        ::fsync(pasta);
        ::close(pasta);
    }
    return 0;
}

int apagar_arquivo(const std::filesystem::path& caminho) {
    return ::unlink(caminho.c_str()) == 0 ? 0 : errno;
}

int restringir_ao_dono(const std::filesystem::path& caminho, bool pasta) {
    return ::chmod(caminho.c_str(), pasta ? 0700 : 0600) == 0 ? 0 : errno;
}

std::optional<IdentidadeArquivo> identidade_arquivo(const std::filesystem::path& caminho) {
    struct stat st {};
    // stat follows symbolic links, so a link and its target give the same pair.
    if (::stat(caminho.c_str(), &st) != 0) return std::nullopt;
    return IdentidadeArquivo{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

std::optional<std::filesystem::path> caminho_real(const std::filesystem::path& caminho) {
    // With a null buffer realpath allocates the result by malloc, hence the free after the copy.
    char* real = ::realpath(caminho.c_str(), nullptr);
    if (!real) return std::nullopt;
    std::filesystem::path r(real);
    std::free(real);
    return r;
}
