#include "superficie.hpp"

#include "arquivos.hpp"
#include "auth.hpp"
#include "backup.hpp"
#include "categorias.hpp"
#include "contas.hpp"
#include "faturas.hpp"
#include "lancamentos.hpp"
#include "recorrencias.hpp"
#include "relatorios.hpp"

void registrar_comandos(Registro& registro) {
    registrar_auth(registro);
    registrar_contas(registro);
    registrar_categorias(registro);
    registrar_lancamentos(registro);
    registrar_faturas(registro);
    registrar_recorrencias(registro);
    registrar_relatorios(registro);
    registrar_backup(registro);
    registrar_arquivos(registro);
}
