#include "superficie.hpp"

#include "arquivos.hpp"
#include "auth.hpp"
#include "backup.hpp"

void registrar_comandos(Registro& registro) {
    registrar_auth(registro);
    registrar_backup(registro);
    registrar_arquivos(registro);
}
