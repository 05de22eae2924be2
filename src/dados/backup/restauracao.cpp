#include "dados/backup/restauracao.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "dados/backup/exportacao.hpp"
#include "lib/arquivo_temporario.hpp"
#include "lib/esquema.hpp"

namespace {

constexpr const char* nome_copia_seguranca = "zeviduzo-antes-da-restauracao.db";
constexpr const char* mensagem_arquivo_invalido = "Arquivo de backup inválido.";

// Abertura simples, sem migrar nem criar um arquivo que falte: só diz se é um backup.
Resultado<void> conferir_candidato(const std::string& caminho) {
    if (caminho.find('\0') != std::string::npos) return falha(mensagem_arquivo_invalido);
    // Absoluto: um nome começando com "file:" seria lido como URI pelo SQLite.
    std::error_code ec;
    auto absoluto = std::filesystem::absolute(caminho, ec);
    if (ec) return falha(mensagem_arquivo_invalido);
    sqlite3* con = nullptr;
    int rc = sqlite3_open_v2(absoluto.c_str(), &con, SQLITE_OPEN_READWRITE, nullptr);
    Banco candidato(con);
    if (rc != SQLITE_OK) return falha(mensagem_arquivo_invalido);
    Comando contar(candidato, "SELECT COUNT(*) FROM usuarios");
    if (!contar.uma_linha()) return falha("Este arquivo não é um backup do Marvu Zazoriza.");
    return {};
}

// Copia para um temporário na pasta de dados e só então o põe no lugar de zeviduzo.db:
// uma cópia que falha no meio deixa o arquivo antigo inteiro.
Resultado<void> copiar_por_cima(int origem, const std::filesystem::path& base) {
    auto temporario = ArquivoTemporario::criar(base.parent_path());
    if (!temporario) return std::unexpected(temporario.error());
    char bloco[1 << 16];
    while (true) {
        ssize_t n = ::read(origem, bloco, sizeof bloco);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return falha(texto_erro_sistema(errno));
        if (n == 0) break;
        auto r = escrever_tudo(temporario->fd(), {bloco, static_cast<std::size_t>(n)});
        if (!r) return r;
    }
    return temporario->por_no_lugar(base);
}

// Com a trava do banco: cópia de segurança, lugar provisório em memória, troca do arquivo
// e reabertura (que migra um backup antigo). Se a cópia falhar, reabre o arquivo anterior.
Resultado<void> trocar_banco(Banco& vivo, int origem, const std::filesystem::path& pasta,
                             const std::string& hoje) {
    if (auto r = exportar_banco(vivo, pasta / nome_copia_seguranca, hoje); !r) return r;
    auto provisorio = Banco::em_memoria();
    if (!provisorio) return std::unexpected(provisorio.error());
    vivo = std::move(*provisorio);
    auto base = pasta / "zeviduzo.db";
    auto copia = copiar_por_cima(origem, base);
    auto reaberto = open_database(base.native());
    if (!reaberto) return std::unexpected(reaberto.error());
    vivo = std::move(*reaberto);
    if (!copia) return falha("Não foi possível restaurar: " + copia.error().texto);
    return {};
}

}  // namespace

Resultado<Nulo> backup_importar(AppState& estado, int64_t, std::string caminho) {
    if (auto r = conferir_candidato(caminho); !r) return std::unexpected(r.error());
    // Aberto antes da cópia de segurança: se o escolhido for a própria cópia de segurança,
    // volta o conteúdo que ela tinha, não o que ela vai receber agora.
    auto origem = abrir_arquivo(caminho, O_RDONLY);
    if (!origem) return falha("Não foi possível restaurar: " + origem.error().texto);
    {
        auto db = estado.db.travar();
        if (!db) return std::unexpected(db.error());
        if (auto r = trocar_banco(**db, origem->fd(), estado.data_dir, estado.hoje()); !r)
            return std::unexpected(r.error());
    }
    if (auto r = definir_usuario(estado, std::nullopt); !r) return std::unexpected(r.error());
    return Nulo{};
}
