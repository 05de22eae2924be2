#include "lib/inicio.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "lib/sistema/arquivo_temporario.hpp"
#include "lib/sistema/descritor.hpp"
#include "lib/sqlite/esquema.hpp"

const char* const versao_produto = MARVU_VERSAO;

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
    // Só o dono entra na pasta nem lê o banco, também numa instalação antiga (0755 e 0644).
    // O arquivo nasce 0600 antes que o SQLite o crie com 0644; o diário herda o modo dele.
    if (::chmod(pasta.c_str(), 0700) != 0) return falha(texto_erro_sistema(errno));
    apagar_temporarios_esquecidos(pasta);
    auto caminho = pasta / "zeviduzo.db";
    auto arquivo = abrir_arquivo(caminho, O_RDONLY | O_CREAT);
    if (!arquivo) return std::unexpected(arquivo.error());
    if (::fchmod(arquivo->fd(), 0600) != 0) return falha(texto_erro_sistema(errno));
    if (auto r = arquivo->fechar(); !r) return std::unexpected(r.error());
    auto banco = open_database(caminho.string());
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
