/*
 * Backup commands for export, settings and status, plus the registration of the restore and
 * automatic ones. The folder and the last backup day live in the configuration table, which
 * backup_automatico reads too, and the database lock is held for each access.
 */
#include "dados/backup/backup.hpp"

#include "dados/backup/backup_automatico.hpp"
#include "dados/backup/exportacao.hpp"
#include "dados/backup/restauracao.hpp"
#include "lib/sqlite/config.hpp"
#include "lib/sistema/caminho.hpp"

Resultado<Nulo> backup_exportar(AppState& estado, int64_t, std::string caminho) {
    // Refuses a destination touching the data folder before waiting for the lock. A path with a
    // null byte passes here and is refused by exportar_banco.
    if (auto r = conferir_destino(caminho_utf8(caminho), estado.data_dir); !r)
        return std::unexpected(r.error());
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    if (auto r = exportar_banco(**db, estado.data_dir, caminho_utf8(caminho), estado.hoje()); !r)
        return std::unexpected(r.error());
    return Nulo{};
}

Resultado<InfoBackup> backup_info(AppState& estado) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    auto pasta = config_get(**db, "backup_pasta");
    if (!pasta) return std::unexpected(pasta.error());
    auto ultimo = config_get(**db, "ultimo_backup");
    if (!ultimo) return std::unexpected(ultimo.error());
    // Either field may be empty: no folder chosen, or no backup recorded yet.
    return InfoBackup{*pasta, *ultimo};
}

Resultado<Nulo> backup_definir_pasta(AppState& estado, int64_t, std::optional<std::string> pasta) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    // The folder is stored without looking at the disk; backup_automatico checks that it exists on
    // each run.
    if (auto r = config_set(**db, "backup_pasta", pasta); !r) return std::unexpected(r.error());
    return Nulo{};
}

void registrar_backup(Registro& registro) {
    registro.com_usuario("backup_exportar", &backup_exportar, {"caminho"});
    registro.com_usuario("backup_importar", &backup_importar, {"caminho"});
    registro.com_usuario("backup_conferir", &backup_conferir, {"caminho"});
    registro.com_usuario("backup_automatico", &backup_automatico, {});
    registro.livre("backup_info", &backup_info, {});
    registro.com_usuario("backup_definir_pasta", &backup_definir_pasta, {"pasta"});
}
