#include "superficie.hpp"

#include "arquivos.hpp"
#include "auth.hpp"
#include "backup.hpp"
#include "categorias.hpp"
#include "contas.hpp"

void registrar_comandos(Registro& registro) {
    registrar_auth(registro);
    registrar_contas(registro);
    registrar_categorias(registro);
    registrar_backup(registro);
    registrar_arquivos(registro);
}
