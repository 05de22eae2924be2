/*
 * Writes at most one automatic backup a day to the configured folder and then prunes the older
 * ones there. The database lock is held from reading the settings until the pruning ends, so the
 * check of the last day and the export that records the new one are not interleaved with other
 * holders of the lock.
 */
#include "dados/backup/backup_automatico.hpp"

#include <algorithm>
#include <vector>

#include "dados/backup/exportacao.hpp"
#include "lib/sqlite/config.hpp"
#include "lib/texto.hpp"
#include "lib/sistema/caminho.hpp"
#include "lib/sistema/arquivos_sistema.hpp"

namespace {

constexpr const char* prefixo_backup = "zeviduzo-backup-";
constexpr const char* sufixo_backup = ".db";
constexpr std::size_t backups_guardados = 10;

// Apaga os backups automáticos mais antigos (por nome, que começa pela data); outros
// arquivos da pasta nunca são tocados.
Resultado<void> guardar_os_mais_novos(const std::filesystem::path& pasta) {
    std::error_code ec;
    std::filesystem::directory_iterator it(pasta, ec);
    if (ec) return falha(texto_erro_sistema(ec.value()));
    std::vector<std::filesystem::path> backups;
    // A read error midway ends the loop through ec instead of throwing; pruning then works on the
    // names already gathered and still keeps ten of them.
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::string nome = texto_utf8(it->path().filename());
        if (nome.starts_with(prefixo_backup) && nome.ends_with(sufixo_backup) && texto_valido(nome))
            backups.push_back(it->path());
    }
    if (backups.size() <= backups_guardados) return {};
    // Ascending order puts the oldest first. With 12 files the loop below deletes indexes 0 and 1,
    // since 2 + 10 is not below 12.
    std::sort(backups.begin(), backups.end());
    // Nunca remove(): uma pasta com nome de backup não é apagada.
    for (std::size_t i = 0; i + backups_guardados < backups.size(); ++i) apagar_arquivo(backups[i]);
    return {};
}

}  // namespace

Resultado<std::optional<std::string>> backup_automatico(AppState& estado, int64_t) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    auto pasta = config_get(**db, "backup_pasta");
    if (!pasta) return std::unexpected(pasta.error());
    if (!*pasta) return std::nullopt;
    auto hoje = estado.hoje();
    auto ultimo = config_get(**db, "ultimo_backup");
    if (!ultimo) return std::unexpected(ultimo.error());
    // exportar_banco records this day as its last step, so a failed export is tried again on the
    // next call, and a manual export made today also counts.
    if (*ultimo == hoje) return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::is_directory(caminho_utf8(**pasta), ec))
        return falha("A pasta de backup automático não foi encontrada: " + **pasta);
    auto destino = caminho_utf8(**pasta) / (prefixo_backup + hoje + sufixo_backup);
    if (auto r = exportar_banco(**db, estado.data_dir, destino, hoje); !r)
        return std::unexpected(r.error());
    // Runs after the new file is in place, so it counts among the ten kept.
    if (auto r = guardar_os_mais_novos(caminho_utf8(**pasta)); !r) return std::unexpected(r.error());
    return texto_utf8(destino);
}
