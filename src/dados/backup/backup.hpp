#pragma once
// Comandos de backup: exportar, restaurar, backup automático e seus ajustes.
#include <optional>
#include <string>

#include "lib/registro.hpp"

struct InfoBackup {
    std::optional<std::string> pasta;
    std::optional<std::string> ultimo;
};
void to_json(Json& j, const InfoBackup& i);

Resultado<Nulo> backup_exportar(AppState& estado, int64_t usuario, std::string caminho);
Resultado<InfoBackup> backup_info(AppState& estado);
// Sem pasta, apaga a chave: o backup automático fica desligado.
Resultado<Nulo> backup_definir_pasta(AppState& estado, int64_t usuario,
                                     std::optional<std::string> pasta);

void registrar_backup(Registro& registro);
