/*
 * Assembles the program's command surface by passing one registry through the registration
 * function of each area. The areas keep their own names and argument lists; this code only calls
 * them. A new area needs its include and its call here for its commands to enter this surface.
 */
#include "dados/superficie.hpp"

#include "auth/auth.hpp"
#include "dados/backup/arquivos.hpp"
#include "dados/backup/backup.hpp"
#include "dados/compromissos/compromissos.hpp"
#include "dados/contas/categorias.hpp"
#include "dados/contas/contas.hpp"
#include "dados/faturas/faturas.hpp"
#include "dados/importacao/importacao.hpp"
#include "dados/lancamentos/lancamentos.hpp"
#include "dados/orcamentos/orcamentos.hpp"
#include "dados/recorrencias/recorrencias.hpp"
#include "dados/relatorios/relatorios.hpp"

void registrar_comandos(Registro& registro) {
    registrar_auth(registro);
    registrar_contas(registro);
    registrar_categorias(registro);
    registrar_lancamentos(registro);
    registrar_faturas(registro);
    registrar_compromissos(registro);
    registrar_recorrencias(registro);
    registrar_relatorios(registro);
    registrar_orcamentos(registro);
    registrar_importacao(registro);
    registrar_backup(registro);
    registrar_arquivos(registro);
}
