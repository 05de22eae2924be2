// POSIX (Linux). A compilação escolhe este arquivo no Linux.
#include <cstdlib>

#include "lib/sistema/pastas.hpp"

// The text is copied into the path, so the result does not depend on the buffer that getenv
// returns.
std::optional<std::filesystem::path> caminho_do_ambiente(const char* nome) {
    const char* valor = std::getenv(nome);
    if (!valor || !*valor) return std::nullopt;
    return std::filesystem::path(valor);
}

Resultado<std::filesystem::path> pasta_dados_do_sistema() {
    // With XDG_DATA_HOME=/d the result is /d as it stands; with only HOME=/h it is
    // /h/.local/share.
    if (auto xdg = caminho_do_ambiente("XDG_DATA_HOME")) return *xdg;
    auto casa = caminho_do_ambiente("HOME");
    if (!casa) return falha("não foi possível achar a pasta de dados do usuário (HOME vazio)");
    return *casa / ".local" / "share";
}

std::filesystem::path pasta_documentos() {
    if (auto xdg = caminho_do_ambiente("XDG_DOCUMENTS_DIR")) return *xdg;
    auto casa = caminho_do_ambiente("HOME");
    if (!casa) return std::filesystem::current_path();
    for (const char* nome : {"Documentos", "Documents"}) {
        // With the error_code overload, a folder that cannot be examined counts as absent instead
        // of throwing.
        std::error_code ec;
        if (std::filesystem::is_directory(*casa / nome, ec)) return *casa / nome;
    }
    return *casa;
}
