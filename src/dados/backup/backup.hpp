#pragma once
// Comandos de backup: exportar, restaurar, backup automático e seus ajustes.
#include <optional>
#include <string>

#include "lib/contrato/registro.hpp"

struct InfoBackup {
    static constexpr const char* nome_registro = "BackupInfo";
    std::optional<std::string> pasta;
    std::optional<std::string> ultimo;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("pasta", s.pasta);
        v("ultimo", s.ultimo);
    }
};

Resultado<Nulo> backup_exportar(AppState& estado, int64_t usuario, std::string caminho);
Resultado<InfoBackup> backup_info(AppState& estado);
// Sem pasta, apaga a chave: o backup automático fica desligado.
Resultado<Nulo> backup_definir_pasta(AppState& estado, int64_t usuario,
                                     std::optional<std::string> pasta);

void registrar_backup(Registro& registro);
