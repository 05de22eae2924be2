// Windows. A compilação escolhe este arquivo no Windows.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <string>
#include <vector>

#include "lib/sistema/arquivos_sistema.hpp"
#include "lib/sistema/caminho.hpp"

namespace {

// Lets callers compare and describe errors as on Linux. Sharing and lock violations join access
// denied as EACCES, and any code not listed becomes EIO.
int errno_de(DWORD erro) {
    switch (erro) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EACCES;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_NOT_SAME_DEVICE:
            return EXDEV;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_FILENAME_EXCED_RANGE:
            return EINVAL;
        default:
            return EIO;
    }
}

// Aberto só para consultar, sem atrapalhar quem já o tem aberto (o SQLite); uma pasta também.
HANDLE abrir_para_consulta(const std::filesystem::path& caminho) {
    // Access 0 asks for metadata only, and the three share flags let others keep reading, writing
    // or deleting. Without FILE_FLAG_BACKUP_SEMANTICS a folder could not be opened.
    return ::CreateFileW(caminho_no_sistema(caminho).c_str(), 0,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

std::filesystem::path caminho_no_sistema(const std::filesystem::path& caminho) {
    std::error_code ec;
    auto absoluto = std::filesystem::absolute(caminho, ec);
    std::wstring w = (ec ? caminho : absoluto).lexically_normal().make_preferred().native();
    // MAX_PATH is 260, so 247 characters stay as they are and 248 get the prefix. A path that
    // already starts with two backslashes is returned unchanged, so passing a result through again
    // never doubles the prefix.
    if (w.size() < MAX_PATH - 12 || w.starts_with(L"\\\\")) return w;
    return L"\\\\?\\" + w;
}

int abrir_no_sistema(const std::filesystem::path& caminho, Abertura abertura, int modo) {
    // Os modos do POSIX não existem aqui: quem cria pode ler e escrever.
    (void)modo;
    // The flags for ler_criando, the one mode not tested below.
    int flags = _O_RDONLY | _O_CREAT;
    if (abertura == Abertura::ler) flags = _O_RDONLY;
    if (abertura == Abertura::novo_para_escrever) flags = _O_WRONLY | _O_CREAT | _O_EXCL;
    if (abertura == Abertura::novo_para_ler_e_escrever) flags = _O_RDWR | _O_CREAT | _O_EXCL;
    // Without _O_BINARY the C runtime would translate line ends and corrupt databases and other
    // binary content.
    return ::_wopen(caminho_no_sistema(caminho).c_str(), flags | _O_BINARY | _O_NOINHERIT,
                    _S_IREAD | _S_IWRITE);
}

int fechar_no_sistema(int fd) {
    return ::_close(fd) == 0 ? 0 : errno;
}

long ler_no_sistema(int fd, char* destino, unsigned n) {
    return ::_read(fd, destino, n);
}

long escrever_no_sistema(int fd, const char* origem, unsigned n) {
    return ::_write(fd, origem, n);
}

std::string caminho_para_uri(const std::string& texto) {
    std::string caminho = texto_utf8(caminho_no_sistema(caminho_utf8(texto)));
    // The prefix works only with backslashes, so this form must leave before the loop swaps them.
    if (caminho.starts_with("\\\\?\\")) return caminho;
    for (char& c : caminho)
        if (c == '\\') c = '/';
    // "C:\x\a.db" is "C:/x/a.db" by now and becomes "///C:/x/a.db". A network path such as
    // "//srv/p" has no drive colon and gets nothing added.
    return caminho.size() >= 2 && caminho[1] == ':' ? "///" + caminho : caminho;
}

int gravar_no_disco(int fd) {
    // The handle still belongs to fd, so it is not closed here.
    HANDLE h = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    if (h == INVALID_HANDLE_VALUE) return EBADF;
    return ::FlushFileBuffers(h) ? 0 : errno_de(::GetLastError());
}

// MOVEFILE_COPY_ALLOWED is left out, so a move to another volume fails with EXDEV instead of
// turning into a slow copy that could stop halfway.
int trocar_pelo_nome(const std::filesystem::path& origem, const std::filesystem::path& destino) {
    // Com WRITE_THROUGH a chamada só volta depois de o nome novo estar no disco.
    if (::MoveFileExW(caminho_no_sistema(origem).c_str(), caminho_no_sistema(destino).c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    // Saved before is_directory, whose own system calls may change the last error.
    int e = errno_de(::GetLastError());
    // Uma pasta no destino é recusada como no Linux, e não como "acesso negado".
    std::error_code ec;
    if (e == EACCES && std::filesystem::is_directory(destino, ec)) return EISDIR;
    return e;
}

int apagar_arquivo(const std::filesystem::path& caminho) {
    // DeleteFileW refuses folders, which keeps the promise made to apagar_temporarios_esquecidos.
    return ::DeleteFileW(caminho_no_sistema(caminho).c_str()) ? 0 : errno_de(::GetLastError());
}

int restringir_ao_dono(const std::filesystem::path&, bool) {
    return 0;
}

std::optional<IdentidadeArquivo> identidade_arquivo(const std::filesystem::path& caminho) {
    HANDLE h = abrir_para_consulta(caminho);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    // The result is kept so the handle is closed on both paths before returning.
    bool lido = ::GetFileInformationByHandle(h, &info);
    ::CloseHandle(h);
    if (!lido) return std::nullopt;
    return IdentidadeArquivo{
        info.dwVolumeSerialNumber,
        (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

std::optional<std::filesystem::path> caminho_real(const std::filesystem::path& caminho) {
    HANDLE h = abrir_para_consulta(caminho);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    std::vector<wchar_t> nome(MAX_PATH);
    DWORD n = ::GetFinalPathNameByHandleW(h, nome.data(), static_cast<DWORD>(nome.size()), 0);
    // When the buffer is too small the call returns the size needed, counting the final null; when
    // it fits, the length without it. A 300-character name first gives 301, the buffer grows to
    // 302, and the second call gives 300.
    if (n >= nome.size()) {
        nome.resize(n + 1);
        n = ::GetFinalPathNameByHandleW(h, nome.data(), static_cast<DWORD>(nome.size()), 0);
    }
    ::CloseHandle(h);
    // 0 is a failure; a length still too big means the name grew between the two calls.
    if (n == 0 || n >= nome.size()) return std::nullopt;
    // O nome final vem com \\?\ (ou \\?\UNC\): sem ele, as pastas acima saem pelo
    // parent_path de sempre.
    std::wstring real(nome.data(), n);
    // Must come before the shorter prefix, which also matches it. "\\?\UNC\srv\p" loses 8
    // characters and becomes "\\srv\p"; "\\?\C:\x" loses 4 and becomes "C:\x".
    if (real.starts_with(L"\\\\?\\UNC\\")) return std::filesystem::path(L"\\\\" + real.substr(8));
    if (real.starts_with(L"\\\\?\\")) return std::filesystem::path(real.substr(4));
    return std::filesystem::path(real);
}
