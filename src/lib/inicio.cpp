#include "lib/inicio.hpp"

#include <cstdlib>
#include <system_error>

#include "lib/esquema.hpp"

Resultado<std::filesystem::path> resolver_pasta_dados() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    if (xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home)
            return falha("não foi possível achar a pasta de dados do usuário (HOME vazio)");
        base = std::filesystem::path(home) / ".local" / "share";
    }
    return base / identificador_aplicativo;
}

Resultado<std::unique_ptr<AppState>> iniciar_estado(const std::filesystem::path& pasta) {
    std::error_code ec;
    std::filesystem::create_directories(pasta, ec);
    if (ec) return falha(texto_erro_sistema(ec.value()));
    auto banco = open_database((pasta / "zeviduzo.db").string());
    if (!banco) return std::unexpected(banco.error());
    return std::make_unique<AppState>(pasta, std::move(*banco));
}

std::filesystem::path pasta_documentos() {
    if (const char* xdg = std::getenv("XDG_DOCUMENTS_DIR"); xdg && *xdg) return xdg;
    const char* home = std::getenv("HOME");
    if (!home || !*home) return std::filesystem::current_path();
    std::filesystem::path casa = home;
    for (const char* nome : {"Documentos", "Documents"}) {
        std::error_code ec;
        if (std::filesystem::is_directory(casa / nome, ec)) return casa / nome;
    }
    return casa;
}
