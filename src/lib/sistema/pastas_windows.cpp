// Windows. A compilação escolhe este arquivo no Windows.
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <cstdlib>
#include <string>

#include "lib/sistema/pastas_windows.hpp"
#include "lib/sistema/pastas.hpp"

std::optional<std::filesystem::path> pasta_conhecida(REFKNOWNFOLDERID id) {
    PWSTR caminho = nullptr;
    // The shell allocates the string and the caller has to release it even when the call fails, so
    // there is no early return between here and CoTaskMemFree.
    HRESULT r = ::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &caminho);
    std::optional<std::filesystem::path> pasta;
    // The path takes its own copy here, before the buffer is released.
    if (SUCCEEDED(r) && caminho && *caminho) pasta = std::filesystem::path(caminho);
    ::CoTaskMemFree(caminho);
    return pasta;
}

std::optional<std::filesystem::path> caminho_do_ambiente(const char* nome) {
    // Pelo lado largo: um caminho com acentos chega inteiro, qualquer que seja a página de código.
    std::wstring largo(nome, nome + std::char_traits<char>::length(nome));
    // The name was widened byte by byte, which is only right for ASCII names; the value itself may
    // hold any character.
    const wchar_t* valor = ::_wgetenv(largo.c_str());
    if (!valor || !*valor) return std::nullopt;
    return std::filesystem::path(valor);
}

Resultado<std::filesystem::path> pasta_dados_do_sistema() {
    if (auto pasta = pasta_conhecida(FOLDERID_RoamingAppData)) return *pasta;
    return falha("não foi possível achar a pasta de dados do usuário (RoamingAppData)");
}

std::filesystem::path pasta_documentos() {
    // Each lookup that yields nothing falls to the next, so this function has no failure result of
    // its own.
    if (auto pasta = pasta_conhecida(FOLDERID_Documents)) return *pasta;
    if (auto pasta = pasta_conhecida(FOLDERID_Profile)) return *pasta;
    return std::filesystem::current_path();
}
