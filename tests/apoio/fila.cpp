/*
 * Creates a named pipe or FIFO for a test and removes it when the object is destroyed.
 */
#include "apoio/fila.hpp"

#include <stdexcept>

#ifdef _WIN32
#include <windows.h>

#include "lib/sistema/aleatorio.hpp"

const bool FilaNomeada::no_sistema_de_arquivos = false;

// The folder is not used: pipes live in their own namespace, and the random suffix keeps
// simultaneous tests from colliding.
FilaNomeada::FilaNomeada(const std::filesystem::path&)
    : caminho_(L"\\\\.\\pipe\\marvu-teste-" + std::filesystem::path(hex_aleatorio(8)).native()) {
    pipe_ = ::CreateNamedPipeW(caminho_.c_str(), PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE, 1, 0, 0, 0,
                               nullptr);
    if (pipe_ == INVALID_HANDLE_VALUE) throw std::runtime_error("CreateNamedPipe falhou");
}

FilaNomeada::~FilaNomeada() {
    ::CloseHandle(pipe_);
}
#else
#include <sys/stat.h>

const bool FilaNomeada::no_sistema_de_arquivos = true;

FilaNomeada::FilaNomeada(const std::filesystem::path& pasta) : caminho_(pasta / "fila") {
    if (::mkfifo(caminho_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo falhou");
}

FilaNomeada::~FilaNomeada() {
    // Ignores a removal error, such as one from a folder already gone, rather than throwing from
    // the destructor.
    std::error_code ec;
    std::filesystem::remove(caminho_, ec);
}
#endif
